/*
 * Sets up a PROJ context that keeps its error messages instead of printing them, reads only
 * regular files, never uses the network and keeps no grid cache; Reason later turns the kept
 * message or an error number into text. Also small helpers for PROJ's names and for numbers in
 * messages.
 */
#include "geo/proj_context.h"

#include "geo/texts.h"
#include "numbers/utf.h"
#include "plot/fixed_text.h"

namespace goniogrid::geo {

TContext::TContext() : ctx_(proj_context_create()) {
  // Before anything else: the network setting reads proj.ini.
  OpenRegularFilesOnly(ctx_, &files_);
  proj_log_level(ctx_, PJ_LOG_ERROR);
  // Log receives this object as its data, so the context must stay at this address, which the
  // deleted moves ensure.
  proj_log_func(ctx_, this, &TContext::Log);
  proj_context_set_enable_network(ctx_, 0);
  proj_grid_cache_set_enable(ctx_, 0);
}

TContext::~TContext() {
  proj_context_destroy(ctx_);
}

std::u16string TContext::Reason(int error) const {
  // The log is not cleared here; callers use ClearLog before a PROJ call, or an older message is
  // returned.
  std::string reason = log_;
  if (reason.empty() && error != 0) reason = proj_context_errno_string(ctx_, error);
  if (reason.empty()) return std::u16string(texts::kUnknownReason);
  return Utf8ToUtf16(reason);
}

void TContext::Log(void* data, int level, const char* message) {
  if (level > PJ_LOG_ERROR || message == nullptr) return;
  std::string text = message;
  const size_t colon = text.find(": ");
  // Only a "proj_" prefix up to the first ": " is cut: "proj_create: unknown projection" becomes
  // "unknown projection".
  if (text.rfind("proj_", 0) == 0 && colon != std::string::npos) text.erase(0, colon + 2);
  static_cast<TContext*>(data)->log_ = text;
}

std::u16string NameOf(const PJ* obj) {
  const char* name = proj_get_name(obj);
  return Utf8ToUtf16(name ? name : "");
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded; other bytes must match exactly.
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::u16string Metres(ext::Ext v) {
  return Utf8ToUtf16(plot::FixedText(v, 3));
}

std::u16string Degrees(double v) {
  return Utf8ToUtf16(plot::FixedText(v, 6));
}

std::u16string Bound(double v) {
  std::string text = plot::FixedText(v, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return Utf8ToUtf16(text);
}

}  // namespace goniogrid::geo
