// The forms' program shares the widget application of the dialog tests (tests/gui/widget_application.cpp).
// Chromium, which runs inside this program, deletes some of its objects through a base of another
// size: only that check is left out, the rest of AddressSanitizer stays on.

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
