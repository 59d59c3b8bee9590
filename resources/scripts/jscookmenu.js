/*
 * Drop-down menus for published pages.
 *
 * cmDrawFromText(id, orientation, theme, prefix) turns the hidden nested list
 * inside the element of that id into a menu bar. Each list item holds an
 * empty span, then either a span (a caption) or a link (a caption with an
 * address and target), then optionally a nested list: its sub menu. An empty
 * list item is a separator.
 *
 * orientation: "h" or "v" for a horizontal or vertical bar, then "b" or "u"
 * (sub menus open downwards or upwards), then "r" or "l" (to the right or to
 * the left).
 *
 * theme: an object with the optional members mainFolderLeft, mainFolderRight,
 * mainItemLeft, mainItemRight, folderLeft, folderRight, itemLeft, itemRight
 * (markup of the side cells), mainSpacing, subSpacing (cell spacing), delay
 * (milliseconds before an abandoned menu closes), offsetHMainAdjust,
 * offsetVMainAdjust, offsetSubAdjust ([x, y] shifts of the sub menus of a
 * horizontal bar, a vertical bar and a sub menu) and effect (an object made
 * by CMFadingEffect or CMSlidingEffect).
 *
 * prefix: the start of every class name the menu uses: prefix + "Menu",
 * "MenuOuter", "MainItem", "MainItemHover", "MainItemActive", "MainItemLeft",
 * "MainItemText", "MainItemRight", "MainFolderLeft", "MainFolderText",
 * "MainFolderRight", "SubMenu", "SubMenuTable", "MenuItem", "MenuItemHover",
 * "MenuItemActive", "MenuItemLeft", "MenuItemText", "MenuItemRight",
 * "MenuFolderLeft", "MenuFolderText", "MenuFolderRight". Separators take their
 * markup from the variables "cm" + prefix + "HSplit" (in a sub menu),
 * "MainHSplit" (in a vertical bar) and "MainVSplit" (in a horizontal bar),
 * each [_cmNoClick, markup].
 */

/* The first element of a separator's array: the entry does nothing. */
var _cmNoClick = { noClick: true };

/* Sub menus fade in: speed is the opacity added per step, in percent;
   delay the milliseconds between steps. */
function CMFadingEffect(speed, delay)
{
    this.speed = speed > 0 ? speed : 20;
    this.delay = delay > 0 ? delay : 30;
}

CMFadingEffect.prototype.show = function (panel)
{
    var step = this.speed / 100, level = 0;
    _cmStopEffect(panel);
    panel.style.opacity = '0';
    panel.style.visibility = 'visible';
    panel._cmTimer = setInterval(function ()
    {
        level += step;
        if (level >= 1)
        {
            _cmStopEffect(panel);
            panel.style.opacity = '';
        }
        else
            panel.style.opacity = String(level);
    }, this.delay);
};

CMFadingEffect.prototype.hide = function (panel)
{
    _cmStopEffect(panel);
    panel.style.opacity = '';
    panel.style.visibility = 'hidden';
};

/* Sub menus unroll from their top: speed is the number of steps. */
function CMSlidingEffect(speed)
{
    this.speed = speed > 0 ? speed : 8;
}

CMSlidingEffect.prototype.show = function (panel)
{
    var steps = this.speed, done = 0;
    _cmStopEffect(panel);
    panel.style.clipPath = 'inset(0 0 100% 0)';
    panel.style.visibility = 'visible';
    panel._cmTimer = setInterval(function ()
    {
        done += 1;
        if (done >= steps)
        {
            _cmStopEffect(panel);
            panel.style.clipPath = '';
        }
        else
            panel.style.clipPath = 'inset(0 0 ' + Math.round(100 - 100 * done / steps) + '% 0)';
    }, 20);
};

CMSlidingEffect.prototype.hide = function (panel)
{
    _cmStopEffect(panel);
    panel.style.clipPath = '';
    panel.style.visibility = 'hidden';
};

function _cmStopEffect(panel)
{
    if (panel._cmTimer)
    {
        clearInterval(panel._cmTimer);
        panel._cmTimer = null;
    }
}

/* The items of a list: {caption, href, target, children} or {split: true}. */
function _cmReadList(list)
{
    var items = [];
    for (var node = list.firstChild; node; node = node.nextSibling)
    {
        if (node.nodeType != 1 || node.tagName.toLowerCase() != 'li')
            continue;
        var item = { caption: null, href: null, target: null, children: [] };
        var spans = 0;
        for (var part = node.firstChild; part; part = part.nextSibling)
        {
            if (part.nodeType != 1)
                continue;
            var tag = part.tagName.toLowerCase();
            if (tag == 'span' && spans++ == 0)
                continue;
            if (tag == 'span' && item.caption === null)
                item.caption = part.innerHTML;
            else if (tag == 'a' && item.caption === null)
            {
                item.caption = part.innerHTML;
                item.href = part.getAttribute('href');
                item.target = part.getAttribute('target');
            }
            else if (tag == 'ul')
                item.children = _cmReadList(part);
        }
        if (item.caption === null)
            items.push({ split: true });
        else
            items.push(item);
    }
    return items;
}

function _cmSplit(prefix, name)
{
    var split = window['cm' + prefix + name];
    return split && split[0] === _cmNoClick ? split[1] : '';
}

function _cmCell(row, className, html)
{
    var cell = row.insertCell(-1);
    cell.className = className;
    cell.innerHTML = html || '';
    return cell;
}

function _cmAdjust(value)
{
    return value && value.length == 2 ? value : [0, 0];
}

/* One menu bar. */
function _CMMenu(holder, orientation, theme, prefix)
{
    this.holder = holder;
    this.vertical = orientation.charAt(0) == 'v';
    this.upwards = orientation.charAt(1) == 'u';
    this.leftwards = orientation.charAt(2) == 'l';
    this.theme = theme;
    this.prefix = prefix;
    this.open = [];
    this.timer = null;
}

_CMMenu.prototype.build = function (items)
{
    var menu = this, theme = this.theme, p = this.prefix;
    var table = document.createElement('table');
    table.className = p + 'Menu ' + p + 'MenuOuter';
    table.cellSpacing = theme.mainSpacing || 0;
    table.cellPadding = 0;
    var row = this.vertical ? null : table.insertRow(-1);
    for (var i = 0; i < items.length; ++i)
    {
        var item = items[i];
        if (this.vertical)
            row = table.insertRow(-1);
        if (item.split)
        {
            if (this.vertical)
                row.innerHTML = _cmSplit(p, 'MainHSplit');
            else
                _cmCell(row, '', _cmSplit(p, 'MainVSplit')).style.padding = '0';
            continue;
        }
        var folder = item.children.length > 0;
        var element, cells;
        if (this.vertical)
        {
            element = row;
            cells = row;
        }
        else
        {
            element = _cmCell(row, '', '');
            element.style.padding = '0';
            var inner = document.createElement('table');
            inner.cellSpacing = 0;
            inner.cellPadding = 0;
            element.appendChild(inner);
            cells = inner.insertRow(-1);
        }
        element.className = p + 'MainItem';
        _cmCell(cells, p + (folder ? 'MainFolderLeft' : 'MainItemLeft'),
                folder ? theme.mainFolderLeft : theme.mainItemLeft);
        _cmCell(cells, p + (folder ? 'MainFolderText' : 'MainItemText'), item.caption);
        _cmCell(cells, p + (folder ? 'MainFolderRight' : 'MainItemRight'),
                folder ? theme.mainFolderRight : theme.mainItemRight);
        this.bind(element, item, 0, 'MainItem');
    }
    this.holder.appendChild(table);
    table.onmouseover = function () { menu.keep(); };
    table.onmouseout = function () { menu.leave(); };
};

/* Builds the sub menu of an item, hidden, on the page's body. */
_CMMenu.prototype.panel = function (item, level)
{
    if (item.panel)
        return item.panel;
    var menu = this, theme = this.theme, p = this.prefix;
    var panel = document.createElement('div');
    panel.className = p + 'SubMenu';
    panel.style.position = 'absolute';
    panel.style.left = '0px';
    panel.style.top = '0px';
    panel.style.zIndex = String(10000 + level);
    var table = document.createElement('table');
    table.className = p + 'SubMenuTable';
    table.cellSpacing = theme.subSpacing || 0;
    table.cellPadding = 0;
    for (var i = 0; i < item.children.length; ++i)
    {
        var child = item.children[i];
        var row = table.insertRow(-1);
        if (child.split)
        {
            row.innerHTML = _cmSplit(p, 'HSplit');
            continue;
        }
        var folder = child.children.length > 0;
        row.className = p + 'MenuItem';
        _cmCell(row, p + (folder ? 'MenuFolderLeft' : 'MenuItemLeft'), folder ? theme.folderLeft : theme.itemLeft);
        _cmCell(row, p + (folder ? 'MenuFolderText' : 'MenuItemText'), child.caption);
        _cmCell(row, p + (folder ? 'MenuFolderRight' : 'MenuItemRight'), folder ? theme.folderRight : theme.itemRight);
        this.bind(row, child, level, 'MenuItem');
    }
    panel.appendChild(table);
    panel.onmouseover = function () { menu.keep(); };
    panel.onmouseout = function () { menu.leave(); };
    document.body.appendChild(panel);
    item.panel = panel;
    return panel;
};

/* level: the depth of the menu the element stands in (0 the bar). */
_CMMenu.prototype.bind = function (element, item, level, base)
{
    var menu = this, p = this.prefix;
    item.element = element;
    item.base = p + base;
    element.onmouseover = function ()
    {
        menu.keep();
        menu.closeFrom(level + 1, item);
        if (item.children.length > 0)
        {
            menu.show(item, level);
            element.className = p + base + 'Active';
        }
        else
            element.className = p + base + 'Hover';
    };
    element.onmouseout = function ()
    {
        if (!item.panel || item.panel.style.visibility != 'visible')
            element.className = p + base;
    };
    element.onclick = function (event)
    {
        if (!item.href)
            return;
        if (event && event.stopPropagation)
            event.stopPropagation();
        menu.closeFrom(0, null);
        var link = document.createElement('a');
        link.href = item.href;
        if (item.target)
            link.target = item.target;
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
    };
};

_CMMenu.prototype.show = function (item, level)
{
    var panel = this.panel(item, level + 1);
    if (panel.style.visibility == 'visible')
        return;
    var box = item.element.getBoundingClientRect();
    var sx = window.pageXOffset || 0, sy = window.pageYOffset || 0;
    var width = panel.offsetWidth, height = panel.offsetHeight;
    var left, top, adjust;
    if (level == 0 && !this.vertical)
    {
        adjust = _cmAdjust(this.theme.offsetHMainAdjust);
        left = this.leftwards ? box.right - width - adjust[0] : box.left + adjust[0];
        top = this.upwards ? box.top - height - adjust[1] : box.bottom + adjust[1];
    }
    else
    {
        adjust = _cmAdjust(level == 0 ? this.theme.offsetVMainAdjust : this.theme.offsetSubAdjust);
        left = this.leftwards ? box.left - width - adjust[0] : box.right + adjust[0];
        top = this.upwards ? box.bottom - height - adjust[1] : box.top + adjust[1];
    }
    panel.style.left = Math.round(left + sx) + 'px';
    panel.style.top = Math.round(top + sy) + 'px';
    this.open.push({ item: item, level: level + 1 });
    if (this.theme.effect && this.theme.effect.show)
        this.theme.effect.show(panel);
    else
        panel.style.visibility = 'visible';
};

/* Closes the open sub menus of that depth and deeper, except the one of keep. */
_CMMenu.prototype.closeFrom = function (level, keep)
{
    var still = [];
    for (var i = 0; i < this.open.length; ++i)
    {
        var entry = this.open[i];
        if (entry.level < level || entry.item === keep)
        {
            still.push(entry);
            continue;
        }
        if (this.theme.effect && this.theme.effect.hide)
            this.theme.effect.hide(entry.item.panel);
        else
            entry.item.panel.style.visibility = 'hidden';
        entry.item.element.className = entry.item.base;
    }
    this.open = still;
};

_CMMenu.prototype.keep = function ()
{
    if (this.timer)
    {
        clearTimeout(this.timer);
        this.timer = null;
    }
};

_CMMenu.prototype.leave = function ()
{
    var menu = this;
    this.keep();
    this.timer = setTimeout(function ()
    {
        menu.timer = null;
        menu.closeFrom(0, null);
    }, this.theme.delay > 0 ? this.theme.delay : 100);
};

function cmDrawFromText(id, orientation, theme, prefix)
{
    var holder = document.getElementById(id);
    if (!holder)
        return;
    var list = null;
    for (var node = holder.firstChild; node && !list; node = node.nextSibling)
        if (node.nodeType == 1 && node.tagName.toLowerCase() == 'ul')
            list = node;
    if (!list)
        return;
    var menu = new _CMMenu(holder, String(orientation || 'hbr'), theme || {}, String(prefix || ''));
    menu.build(_cmReadList(list));
}
