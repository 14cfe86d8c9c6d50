// KestPdfRenderer: reads the PDF document of one file job for the print service and renders its
// pages on request, in a process of its own that the service ends at its time limit.

#include "platform/pdf/reader/pdf_render_server.h"

int main() { return kest::pdf::RunPdfRenderer(); }
