// Memory and time of loading an INI file, and of updating it (load, two
// writes, save), for files of one line shape repeated up to the largest size
// the reader takes. Memory is the most the program held through operator
// new during the step, per byte of the file (the file's own bytes included).
//
//   platform-ini-file-bench [MiB [shape...]]
//     MiB     file size (default: the reader's limit)
//     shape   names of the shapes to run, e.g. EmptyLines (default: all)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "tests/platform/heap_peak.h"
#include "tests/platform/ini_shapes.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
  double bytesPerFileByte = 0;
  double seconds = 0;
  bool ok = false;
};

template <typename Fn>
Step measure(size_t fileBytes, Fn fn) {
  testsupport::ResetHeapPeak();
  const size_t before = testsupport::HeapLiveBytes();
  const auto start = Clock::now();
  Step step;
  step.ok = fn();
  step.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  step.bytesPerFileByte = static_cast<double>(testsupport::HeapPeakBytes() - before) / static_cast<double>(fileBytes);
  return step;
}

}  // namespace

int main(int argc, char **argv) {
  size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
  if (mib == 0) mib = platform::IniFile::kMaxFileBytes >> 20;
  std::vector<testsupport::IniShape> shapes;
  for (testsupport::IniShape shape : testsupport::kIniShapes) {
    bool named = argc <= 2;
    for (int i = 2; i < argc; ++i) named = named || std::strcmp(argv[i], testsupport::IniShapeName(shape)) == 0;
    if (named) shapes.push_back(shape);
  }

  testsupport::TempDir dir;
  const std::string path = (dir / "User.ini").string();
  std::printf("%-26s %9s  %14s %8s  %14s %8s\n", "shape", "file MiB", "load B/byte", "load s", "update B/byte",
              "update s");
  for (testsupport::IniShape shape : shapes) {
    size_t fileBytes = 0;
    {
      const std::string text = testsupport::MakeIniOfShape(shape, mib << 20);
      fileBytes = text.size();
      if (!platform::WriteFileAtomically(path, text, platform::Durability::Unsynced).ok()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
    const Step load = measure(fileBytes, [&] {
      auto ini = platform::IniFile::Load(path);
      return ini.ok();
    });
    const Step update = measure(fileBytes, [&] {
      return platform::UpdateIniFile(path,
                                     [](platform::IniFile &ini) {
                                       ini.WriteString("s", "added", "1");
                                       ini.WriteString("new section", "k", "v");
                                     })
          .ok();
    });
    std::printf("%-26s %9.1f  %14.2f %8.3f  %14.2f %8.3f%s\n", testsupport::IniShapeName(shape),
                static_cast<double>(fileBytes) / (1 << 20), load.bytesPerFileByte, load.seconds,
                update.bytesPerFileByte, update.seconds, load.ok && update.ok ? "" : "  (failed)");
    std::fflush(stdout);
  }
  return 0;
}
