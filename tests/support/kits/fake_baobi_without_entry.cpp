// A BaoBi add-in stand-in that lacks the print entry.

extern "C" __attribute__((visibility("default"))) int BaoBiPrintOld() { return 0; }
