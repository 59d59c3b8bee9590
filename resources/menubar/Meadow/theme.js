// The Meadow menu theme: the theme object and its separators.
var cmMeadow =
{
   mainFolderLeft: '',
   mainFolderRight: '',
   mainItemLeft: '',
   mainItemRight: '',
   folderLeft: '',
   folderRight: '<span class="MeadowArrow">&#9656;<\/span>',
   itemLeft: '',
   itemRight: '',
   mainSpacing: 0,
   subSpacing: 0,
   delay: 150,
   offsetHMainAdjust: [0, 0],
   offsetVMainAdjust: [0, 0],
   offsetSubAdjust: [0, 0]
};
var cmMeadowHSplit = [_cmNoClick, '<td colspan="3" class="MeadowMenuSplit"><div class="MeadowMenuSplit"><\/div><\/td>'];
var cmMeadowMainHSplit = [_cmNoClick, '<td colspan="3" class="MeadowMenuSplit"><div class="MeadowMenuSplit"><\/div><\/td>'];
var cmMeadowMainVSplit = [_cmNoClick, '<div class="MeadowMenuVSplit">|<\/div>'];
