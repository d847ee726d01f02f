// kqpack: makes an application payload from i386 relocatable objects and a
// manifest, as six loose files or inside a copy of the run-time executable,
// and lists the records of an existing payload.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KqSection.h"
#include "PackError.h"
#include "Payload.h"
#include "PayloadDump.h"
#include "PayloadFiles.h"

namespace {

constexpr char kUsage[] =
    "usage: kqpack [--manifest FILE] --dat FOLDER OBJECT...\n"
    "       kqpack [--manifest FILE] --runtime KQRT --output FILE OBJECT...\n"
    "       kqpack --dump EXECUTABLE|FOLDER\n";

struct Options {
  // An unset optional means the option was not given, which CheckOptions tells apart from one
  // given an empty value.
  std::optional<std::string> manifest;
  std::optional<std::string> datFolder;
  std::optional<std::string> runtime;
  std::optional<std::string> output;
  std::optional<std::string> dump;
  std::vector<std::string> objects;
};

// Not derived from std::exception, so only its own handler in main catches it, the one that also
// prints the usage text.
struct UsageError {
  std::string message;
};

Options ParseOptions(int argc, char** argv) {
  // Each option maps to the field that receives its value, so a new option with a value needs a
  // field and a row here.
  static const std::map<std::string, std::optional<std::string> Options::*> valueOptions = {
      {"--manifest", &Options::manifest}, {"--dat", &Options::datFolder}, {"--runtime", &Options::runtime},
      {"--output", &Options::output},     {"--dump", &Options::dump}};
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // Only a leading "--" marks an option; a word such as "-x" is taken as an object file.
    if (argument.rfind("--", 0) != 0) {
      options.objects.push_back(argument);
      continue;
    }
    auto option = valueOptions.find(argument);
    if (option == valueOptions.end()) throw UsageError{"unknown option " + argument};
    if (i + 1 >= argc) throw UsageError{argument + " needs a value"};
    // The next word is taken as the value even if it begins with "--", and a repeated option keeps
    // its last value.
    options.*(option->second) = argv[++i];
  }
  return options;
}

void CheckOptions(const Options& options) {
  if (options.dump) {
    if (options.manifest || options.datFolder || options.runtime || options.output || !options.objects.empty())
      throw UsageError{"--dump takes nothing else"};
    return;
  }
  bool toExecutable = options.runtime || options.output;
  if (toExecutable && !(options.runtime && options.output)) throw UsageError{"--runtime and --output go together"};
  // The two sides are equal both when no destination is given and when both are, so one test
  // rejects either case.
  if (toExecutable == bool(options.datFolder)) throw UsageError{"give either --dat or --runtime with --output"};
  if (options.objects.empty()) throw UsageError{"no object files given"};
}

void Run(const Options& options) {
  if (options.dump) {
    bool folder = std::filesystem::is_directory(*options.dump);
    std::cout << kq::DumpPayload(folder ? kq::ReadPayloadFiles(*options.dump) : kq::ReadKqPayload(*options.dump));
    return;
  }
  // The payload is complete before a writer is called, so a failed build throws without reaching
  // the output.
  kq::Payload payload = kq::BuildPayload(options.objects, options.manifest);
  // CheckOptions has made sure that without a folder both runtime and output are set, so the
  // dereferences below hold.
  if (options.datFolder)
    kq::WritePayloadFiles(*options.datFolder, payload);
  else
    kq::AttachKqSection(*options.runtime, *options.output, payload);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = ParseOptions(argc, argv);
    CheckOptions(options);
    Run(options);
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "kqpack: " << error.message << "\n" << kUsage;
  } catch (const kq::PackError& error) {
    std::cerr << "kqpack: " << error.what() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "kqpack: " << error.what() << "\n";
  }
  return 1;
}
