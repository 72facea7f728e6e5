// The engine's entry points for the page's JavaScript.
#include <string>

#include "web/engine.h"

extern "C" {

// The answer to one JSON request (web/engine.h), valid until the next call.
const char* gg_call(const char* request) {
  static std::string answer;
  answer = goniogrid::web::Answer(request);
  return answer.c_str();
}

}  // extern "C"

int main() {
  goniogrid::web::StartEngine();
  return 0;
}
