#include "jpeg_picture.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace gearspan::ui {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return.
// Jumping back to DecodeJpeg turns them into an error result.
struct ReturningErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBackOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ReturningErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->resume, 1);
}

// Warnings (for instance premature end of data, which libjpeg pads with
// grey) are treated as errors: a picture that is not whole is not shown.
void FailOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        JumpBackOnError(info);
}

}  // namespace

JpegDecodeResult DecodeJpeg(const QByteArray& stream)
{
    if (stream.isEmpty())
        return {QImage(), "Empty JPEG stream"};

    // Everything that must survive the jump lives outside the setjmp scope
    // and is not modified between setjmp and a possible longjmp but through
    // pointers (the image is filled through its scan lines).
    jpeg_decompress_struct info{};
    ReturningErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JumpBackOnError;
    manager.base.emit_message = FailOnWarning;
    QImage image;
    QImage* target = &image;

    if (setjmp(manager.resume) != 0) {
        jpeg_destroy_decompress(&info);
        return {QImage(), manager.message};
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(stream.constData()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // Decoded straight into the layout that the window's backing store uses
    // (blue, green, red, unused byte), so no repaint converts the picture.
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = 1;
    jpeg_start_decompress(&info);

    *target = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (target->isNull()) {
        jpeg_destroy_decompress(&info);
        return {QImage(), "Out of memory for the decoded picture"};
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = target->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {image, {}};
}

}  // namespace gearspan::ui
