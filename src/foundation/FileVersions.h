#pragma once

// Body versions of the project file. A field added in a later version is read
// only when the body being read is at least the version that introduced it;
// older files leave it at its default.

// The version this program writes.
constexpr int BodyVersionCurrent = 168;

// The document's custom colours.
constexpr int BodyVersionCustomColors = 103;

// An event's easing.
constexpr int BodyVersionEventEasing = 105;

// The later fields of the page-object base record.
constexpr int BodyVersionObjectBaseExtras = 120;

// A form's CSV separator, auto responder, web storage, target and upload
// settings.
constexpr int BodyVersionFormStorageTarget = 120;

// An edit box's input type, placeholder, autocomplete switch, validation
// mode and bubble look; older records hold a password flag instead of the
// type.
constexpr int BodyVersionEditboxInputType = 120;

// A check box's or radio button's bubble look and validation mode.
constexpr int BodyVersionButtonValidation = 120;

// A combo box's bubble look and validation mode.
constexpr int BodyVersionComboboxValidation = 120;
// A text area's validation mode and bubble look.
constexpr int BodyVersionTextAreaBubble = 120;

// A file upload's bubble look and validation mode.
constexpr int BodyVersionFileUploadBubble = 120;

// A text style's corner radius and box shadow.
constexpr int BodyVersionStyleRadiusShadow = 120;

// A table's copy of its gradient and background position fields, its
// pattern style and its cell-border switch.
constexpr int BodyVersionTableFillExtras = 120;

// A text object's image type, ALT text switch and compatibility mode.
constexpr int BodyVersionTextImageOptions = 110;

// A text object's defragment switch.
constexpr int BodyVersionTextDefragment = 168;

// A payment button's stock picture name.
constexpr int BodyVersionPayPalStockImage = 101;

// A media player's HTML5 settings: controls, preload, mute, the two
// alternative formats and the poster.
constexpr int BodyVersionMediaHtml5 = 102;

// A media player's type; older players are the built-in player.
constexpr int BodyVersionMediaType = 106;

// A video-site player's auto-hide, HTML5, theme, progress bar, version and
// branding settings; older players take the custom theme and no version.
constexpr int BodyVersionVideoSiteOptions = 102;

// A layer's dock mode.
constexpr int BodyVersionLayerDockMode = 104;

// A slide show's easing, conveyer-belt speed and spacing, and lightbox
// settings.
constexpr int BodyVersionSlideShowConveyerBelt = 105;

// A news viewer's scroll speed, link target, sort order, date pattern and
// slide-show animation.
constexpr int BodyVersionNewsViewerAnimation = 120;

// A news viewer's four Twitter credentials.
constexpr int BodyVersionNewsViewerTwitterKeys = 121;
