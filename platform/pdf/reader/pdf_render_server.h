#pragma once
// The renderer process's side of the PDF rendering conversation (platform/pdf/pdf_render_protocol.h):
// one document, loaded and rendered on request.

namespace kest::pdf {

// Answers the requests of standard input on standard output until the input closes between
// requests: 0 then. 1 when the input breaks off inside a request, a request is not understood or
// the output fails. Whatever a library prints to standard output goes to standard error instead.
int RunPdfRenderer();

}  // namespace kest::pdf
