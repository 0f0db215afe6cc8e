#include "jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace gearspan::resources {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libjpeg's default error handler calls exit(); this one jumps back to the
// writer, which cleans up and throws (no C++ exception crosses C frames).
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JumpBack(j_common_ptr info) {
    auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Everything between setjmp and a possible longjmp is plain C state only.
bool Compress(jpeg_compress_struct& info, const RgbPicture& picture, int quality,
              int dotsPerInch, std::FILE* file) {
    auto* manager = reinterpret_cast<JumpingErrorManager*>(info.err);
    if (setjmp(manager->jump) != 0) return false;
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    jpeg_set_quality(&info, quality, TRUE); // TRUE: keep tables baseline-legal
    // Luma at full resolution, both chroma planes halved each way: 4:2:0.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    info.X_density = static_cast<UINT16>(dotsPerInch);
    info.Y_density = static_cast<UINT16>(dotsPerInch);
    info.optimize_coding = TRUE; // still sequential Huffman: a baseline SOF0 frame
    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(picture.width) * 3;
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(picture.rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

void WriteBaselineJpeg(const RgbPicture& picture, int quality, int dotsPerInch,
                       const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        throw std::runtime_error("picture buffer does not match its size");
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);

    jpeg_compress_struct info{};
    JumpingErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    jpeg_create_compress(&info);
    const bool ok = Compress(info, picture, quality, dotsPerInch, file.get());
    jpeg_destroy_compress(&info);
    if (!ok) throw std::runtime_error(std::string("libjpeg: ") + errors.message);
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace gearspan::resources
