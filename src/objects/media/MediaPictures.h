#pragma once

// The design pictures of the media kinds, XPM images drawn for this program.

// A film frame, 48 x 48; the media player's picture for most types.
extern const char* media_winmedia_xpm[];
// A ring with a play mark, 100 x 100.
extern const char* media_quicktime_xpm[];
// A disc with a play mark on black, 100 x 100.
extern const char* media_realplay_xpm[];
// Six 16 x 16 control icons on magenta (transparent): play, replay, volume,
// full screen, scale, info.
extern const char* media_flash_ctrls_xpm[];
// The Flash movie's placeholder, 100 x 100.
extern const char* media_flash_xpm[];
// The video-site player's placeholder, 46 x 20.
extern const char* media_youtube_logo_xpm[];
