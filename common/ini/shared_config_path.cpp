/*
 * Joins folder and the fixed file name without checking that either exists.
 */
#include "common/ini/shared_config_path.h"

std::string SharedConfigPathIn(const std::string& folder) { return folder + "/KestLanPrintService.ini"; }
