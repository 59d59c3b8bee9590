// The Slate menu theme: the theme object and its separators.
var cmSlate =
{
   mainFolderLeft: '',
   mainFolderRight: '',
   mainItemLeft: '',
   mainItemRight: '',
   folderLeft: '',
   folderRight: '<span class="SlateArrow">&#9656;<\/span>',
   itemLeft: '',
   itemRight: '',
   mainSpacing: 0,
   subSpacing: 0,
   delay: 150,
   offsetHMainAdjust: [0, 0],
   offsetVMainAdjust: [0, 0],
   offsetSubAdjust: [0, 0]
};
var cmSlateHSplit = [_cmNoClick, '<td colspan="3" class="SlateMenuSplit"><div class="SlateMenuSplit"><\/div><\/td>'];
var cmSlateMainHSplit = [_cmNoClick, '<td colspan="3" class="SlateMenuSplit"><div class="SlateMenuSplit"><\/div><\/td>'];
var cmSlateMainVSplit = [_cmNoClick, '<div class="SlateMenuVSplit">|<\/div>'];
