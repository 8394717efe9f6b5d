/*
 * Pushes equal-length float channels through libvorbis and gathers the resulting Ogg pages in one
 * byte vector. Samples enter the analysis state in chunks and leave as blocks, blocks become
 * packets, and the stream packs packets into pages that appendPage copies out. The three header
 * packets have to go in before any audio, and a zero-length write has to follow the last chunk.
 */
#include "sfx/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace content::sfx {

namespace {

void appendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

Bytes encodeOggVorbis(const std::vector<Buffer>& channels, float quality, std::uint32_t serial) {
    const int nch = static_cast<int>(channels.size());
    // An empty channel list gives 0 frames here, so it reaches the same check as channels without
    // samples.
    const size_t frames = channels.empty() ? 0 : channels[0].size();
    for (const Buffer& c : channels)
        if (c.size() != frames) recipeError("channels of different lengths");
    if (nch == 0 || frames == 0) recipeError("nothing to encode");

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, nch, kRate, quality) != 0)
        recipeError("vorbis_encode_init_vbr refused the settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Dropping the top bit keeps the cast to int non-negative: 0x80000001 becomes 1.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    Bytes out;
    ogg_page page;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers get pages of their own so audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // Runs after every vorbis_analysis_wrote. Pageout yields only pages that are full enough, so a
    // partly filled one waits in the stream for later packets or the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(out, page);
            }
        }
    };

    constexpr size_t kChunk = 4096;
    for (size_t start = 0; start < frames; start += kChunk) {
        size_t n = std::min(kChunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < nch; ++c)
            std::copy_n(channels[static_cast<size_t>(c)].begin() + static_cast<long>(start), n, buffer[c]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Zero samples marks the end of the stream, which lets the encoder release the tail it was
    // still holding back.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // The info struct goes last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace content::sfx
