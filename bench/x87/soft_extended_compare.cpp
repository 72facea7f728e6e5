// The long run of the software extended type against the x87: for every
// operation (or those named), `count` samples from the generator of the
// sampled test, each compared bit for bit in value and faults. Prints per
// operation the count, the differences in value and in each fault, and the
// time; exits 1 on any difference (in underflow or inexact alone too).
// With "moderate" after the operations, the samples come from the moderate
// operands (normal values of nearby exponents, where the inline common cases
// do the work) instead of the general classes; "all" names every operation.
//
//   soft_extended_compare COUNT [SEED [OP,OP,... [moderate]]]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "against_x87.h"
#include "operands.h"

using namespace goniogrid::x87::proof;

namespace {

bool Wanted(const char* list, TOp op) {
  if (list == nullptr) return true;
  const std::string all = std::string(",") + list + ",";
  return all.find(std::string(",") + OpName(op) + ",") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "moderate") != 0)) {
    std::fprintf(stderr, "usage: %s COUNT [SEED [OP,OP,... [moderate]]]\n", argv[0]);
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const char* ops = argc > 3 && std::strcmp(argv[3], "all") != 0 ? argv[3] : nullptr;
  const bool moderate = argc > 4;
  bool any = false;
  std::printf("%-16s %13s %9s %9s %9s %9s %9s %9s %9s\n", "operation", "count", "value", "invalid",
              "divide", "overflow", "underflow", "inexact", "seconds");
  for (const TOp op : kAllOps) {
    if (!Wanted(ops, op)) continue;
    const std::uint64_t op_seed = seed * 0x9E3779B97F4A7C15u + static_cast<unsigned>(op);
    const auto start = std::chrono::steady_clock::now();
    TTally t;
    if (moderate) {
      TModerateOperands gen(op_seed);
      t = Compare(op, gen, count, 10);
    } else {
      TOperands gen(op_seed);
      t = Compare(op, gen, count, 10);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-16s %13llu %9llu %9llu %9llu %9llu %9llu %9llu %9.1f\n", OpName(op),
                static_cast<unsigned long long>(t.count), static_cast<unsigned long long>(t.value),
                static_cast<unsigned long long>(t.invalid), static_cast<unsigned long long>(t.divide),
                static_cast<unsigned long long>(t.overflow), static_cast<unsigned long long>(t.underflow),
                static_cast<unsigned long long>(t.inexact), seconds);
    if (!t.examples.empty()) std::printf("%s", t.examples.c_str());
    std::fflush(stdout);
    any = any || t.hard != 0 || t.soft_only != 0;
  }
  return any ? 1 : 0;
}
