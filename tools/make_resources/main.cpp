// make_resources: draws the program's pictures and writes them into the
// source tree: the window's photograph and icon (ui/resources/) and the
// desktop icons (packaging/icons/). Run it after changing a drawing and
// commit the files it writes.
//   make_resources <source-tree-root>

#include <QImage>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "gear_icon.h"
#include "ico_file.h"
#include "jpeg_file.h"
#include "photograph.h"

namespace fs = std::filesystem;
using namespace gearspan::resources;

namespace {

constexpr int kPhotographQuality = 85;
constexpr int kDesignDotsPerInch = 106;
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// Creates missing parent directories and hands the path back, so that it can wrap a writer's
// argument: arguments are evaluated before the call, so the directory exists when the file is
// opened. A failure throws and ends up in main's handler.
fs::path Prepared(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    return file;
}

void WriteText(const fs::path& file, const std::string& text)
{
    // Binary mode keeps the line ends as they are in the text, so the file has the same bytes on
    // each platform.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const QImage& image, const fs::path& file)
{
    if (!image.save(QString::fromStdString(file.string()), "PNG")) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Returns 0 on success, 1 when a drawing or a file fails and 2 for a wrong argument count. The
// first failure stops the run and leaves the files already written in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <source-tree-root>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    try {
        const fs::path resources = root / "ui" / "resources";
        WriteBaselineJpeg(RenderPhotograph(), kPhotographQuality, kDesignDotsPerInch,
                          Prepared(resources / "photograph.jpg").string());
        WriteIco16(RenderIcon16Colour(), Prepared(resources / "gearspan.ico").string());

        const fs::path hicolor = root / "packaging" / "icons" / "hicolor";
        for (int size : kDesktopIconSizes) {
            // Size 48, for example, goes to hicolor/48x48/apps/gearspan.png.
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            WritePng(RenderIcon(size), Prepared(hicolor / dir / "apps" / "gearspan.png"));
        }
        WriteText(Prepared(hicolor / "scalable" / "apps" / "gearspan.svg"), IconSvg());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_resources: %s\n", e.what());
        return 1;
    }
    return 0;
}
