/* DRVKWRPR: anti-aliased drawing behind one exported function.
 *
 * The caller zero-fills a 1000-byte command block, fills in one command and passes
 * its address to DRVKWRPR_proc. Every drawing command draws into a new 24-bit
 * off-screen image and returns it as a packed DIB in a memory block of
 * platform/memblock.h, which the caller frees with MemFree.
 *
 * All fields are 32-bit little-endian unless said otherwise; colours are
 * 0x00BBGGRR and -1 (0xFFFFFFFF) as a colour means "none".
 *
 *   offset  field                                              commands
 *   0       token (8 bytes; written by 1, read by 2)            1, 2
 *   8       bounds: left, top, right, bottom (signed)           3 to 6
 *   24      command code                                        all
 *   40      text colour alpha, 0 to 255                         7 (mode 1)
 *   44-811  colour table the gradient caller fills (not read)   8
 *   812     anti-alias flag                                     3 to 7
 *   816/820 line start x, y; 824/828 line end x, y              3
 *   832     line width                                          3
 *   836     square ends: 0 round ends, non-zero flat            3
 *   840     line colour                                         3
 *   848     ADDRESS of the polygon's points (8 bytes)           6
 *   860     outline width                                       4, 5
 *   864     fill colour or -1; 868 outline colour or -1         4, 5
 *   872/876 text origin x, y                                    7 (mode 1)
 *   880/884 out: measured text width, height                    7
 *   888     ADDRESS of the font face name (8 bytes)             7
 *   896     ADDRESS of the text (8 bytes)                       7
 *   912     text colour                                         7
 *   924     text mode: 0 measure, 1 draw on the context,
 *           2 draw into a new image                             7
 *   928     number of polygon points                            6
 *   936     ADDRESS of a DrvFont, or 0 (8 bytes)                7
 *   944     ADDRESS of the drawing context, a cairo_t (8 bytes) 7
 *   952     polygon outline width                               6
 *   956     polygon fill colour or -1; 960 outline colour or -1 6
 *   964/968 image width, height                                 8
 *   972     gradient type: 0 linear, 1 elliptical, 2 rectangular 8
 *   976/980 start colour, end colour                            8
 *   984     angle in degrees                                    8
 *   988     bit depth (the caller puts 24; not read)            8
 *   992/996 centre x and y offsets in percent                   8
 *
 * Addresses. The block was laid out for 32-bit addresses at 904 (face name),
 * 908 (text), 916 (font), 920 (context) and 932 (points). A 64-bit address does
 * not fit there, so those five fields are unused here and stay zero; the
 * addresses live in the 8-byte fields at 888, 896, 936, 944 and 848, bytes the
 * block leaves unused otherwise. Every other field keeps its offset.
 *
 * Strings are NUL-terminated Windows-1252 text; at most 260 characters are used.
 * Text: the face name must be given but only names the family; the font itself
 * comes from the DrvFont when one is given, else from the context's current font.
 * Without a context (mode 0 or 2) a DrvFont is required. Measured boxes include a
 * margin of a sixth of the em on each side.
 * Polygon points are pairs of 32-bit x, y in the image's coordinates.
 *
 * Command codes: 1 start-up, 2 shut-down (both return 1), 3 line, 4 ellipse,
 * 5 rectangle, 6 polygon, 7 text, 8 gradient. Any other code returns 0.
 * Results: the packed DIB's handle, or 0 on failure; 1 for text modes 0 and 1.
 */
#ifndef QUELLARY_DRVKWRPR_H
#define QUELLARY_DRVKWRPR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DRV_BLOCK_SIZE 1000

enum {
    DRV_CMD_STARTUP = 1,
    DRV_CMD_SHUTDOWN = 2,
    DRV_CMD_LINE = 3,
    DRV_CMD_ELLIPSE = 4,
    DRV_CMD_RECTANGLE = 5,
    DRV_CMD_POLYGON = 6,
    DRV_CMD_TEXT = 7,
    DRV_CMD_GRADIENT = 8
};

enum {
    DRV_OFF_TOKEN = 0,
    DRV_OFF_BOUNDS = 8,
    DRV_OFF_COMMAND = 24,
    DRV_OFF_TEXT_ALPHA = 40,
    DRV_OFF_COLOUR_TABLE = 44,
    DRV_OFF_ANTIALIAS = 812,
    DRV_OFF_LINE_X1 = 816,
    DRV_OFF_LINE_Y1 = 820,
    DRV_OFF_LINE_X2 = 824,
    DRV_OFF_LINE_Y2 = 828,
    DRV_OFF_LINE_WIDTH = 832,
    DRV_OFF_SQUARE_ENDS = 836,
    DRV_OFF_LINE_COLOUR = 840,
    DRV_OFF_POLY_POINTS_ADDR = 848,
    DRV_OFF_OUTLINE_WIDTH = 860,
    DRV_OFF_FILL_COLOUR = 864,
    DRV_OFF_OUTLINE_COLOUR = 868,
    DRV_OFF_TEXT_X = 872,
    DRV_OFF_TEXT_Y = 876,
    DRV_OFF_TEXT_WIDTH = 880,
    DRV_OFF_TEXT_HEIGHT = 884,
    DRV_OFF_FACE_ADDR = 888,
    DRV_OFF_TEXT_ADDR = 896,
    DRV_OFF_TEXT_COLOUR = 912,
    DRV_OFF_TEXT_MODE = 924,
    DRV_OFF_POLY_COUNT = 928,
    DRV_OFF_FONT_ADDR = 936,
    DRV_OFF_CONTEXT_ADDR = 944,
    DRV_OFF_POLY_OUTLINE_WIDTH = 952,
    DRV_OFF_POLY_FILL_COLOUR = 956,
    DRV_OFF_POLY_OUTLINE_COLOUR = 960,
    DRV_OFF_IMAGE_WIDTH = 964,
    DRV_OFF_IMAGE_HEIGHT = 968,
    DRV_OFF_GRADIENT_TYPE = 972,
    DRV_OFF_START_COLOUR = 976,
    DRV_OFF_END_COLOUR = 980,
    DRV_OFF_ANGLE = 984,
    DRV_OFF_BIT_DEPTH = 988,
    DRV_OFF_CENTRE_X = 992,
    DRV_OFF_CENTRE_Y = 996
};

/* The text command's font description (what a logical font says about a face).
 * height: the em size in pixels (its absolute value; 0 gives 12); weight: 400
 * normal, 600 and above bold; italic: non-zero for a slanted face. */
typedef struct DrvFont {
    int32_t height;
    int32_t weight;
    int32_t italic;
    char faceName[32];
} DrvFont;

/* Handles and pointers do not fit a 32-bit result here: the result is
 * pointer-sized (a MemHandle cast to an integer, 1, or 0). */
uintptr_t DRVKWRPR_proc(void* block);

#ifdef __cplusplus
}
#endif

#endif
