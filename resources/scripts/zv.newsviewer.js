/* zv.newsviewer.js: news viewer and ticker plug-in for jQuery 1.7 */
(function($)
{
   $.newsviewer = {
      defaults: {
         animation: 0,
         animationDuration: 500,
         dataSource: 'local',
         dateFormat: 'yy/mm/dd',
         facebook_access_token: '',
         facebook_post_types: ['status', 'photo', 'link'],
         includeDate: true,
         maxItems: 10,
         mode: 'default',
         numPerPage: 1,
         param: null,
         pause: 5000,
         sortOrder: 0,
         speed: 50,
         target: '_self',
         url: null
      },

      // The public photo feed.
      flickrFeed: 'https://api.flickr.com/services/feeds/photos_public.gne',

      // Shown in place of the items when the feed cannot be fetched.
      loadError: 'The news could not be loaded.',

      dayNames: ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'],
      monthNames: ['January', 'February', 'March', 'April', 'May', 'June', 'July',
                   'August', 'September', 'October', 'November', 'December'],

      twoDigits: function(value)
      {
         return (value < 10 ? '0' : '') + value;
      },

      formatDate: function(date, format, now)
      {
         if (!(date instanceof Date))
         {
            date = new Date(date);
         }
         if (format == 'twitter')
         {
            var s = Math.floor(((now || new Date()).getTime() - date.getTime()) / 1000);
            if (s < 60) return 'less than a minute ago';
            if (s < 120) return 'about a minute ago';
            if (s < 3600) return Math.floor(s / 60) + ' minutes ago';
            if (s < 7200) return 'about an hour ago';
            if (s < 86400) return 'about ' + Math.floor(s / 3600) + ' hours ago';
            if (s < 172800) return '1 day ago';
            return Math.floor(s / 86400) + ' days ago';
         }
         var two = $.newsviewer.twoDigits;
         var text = format;
         text = text.replace('hh', two(date.getHours()));
         text = text.replace('h', date.getHours());
         text = text.replace('nn', two(date.getMinutes()));
         text = text.replace('n', date.getMinutes());
         text = text.replace('ss', two(date.getSeconds()));
         text = text.replace('s', date.getSeconds());
         text = text.replace('yy', date.getFullYear());
         text = text.replace('y', String(date.getFullYear()).substring(2));
         text = text.replace('mm', two(date.getMonth() + 1));
         text = text.replace('m', date.getMonth() + 1);
         text = text.replace('dd', two(date.getDate()));
         text = text.replace('d', date.getDate());
         text = text.replace('DD', 'X1');
         text = text.replace('D', 'X2');
         text = text.replace('MM', 'X3');
         text = text.replace('M', 'X4');
         var day = $.newsviewer.dayNames[date.getDay()];
         var month = $.newsviewer.monthNames[date.getMonth()];
         text = text.replace('X1', day);
         text = text.replace('X2', day.substring(0, 2));
         text = text.replace('X3', month);
         text = text.replace('X4', month.substring(0, 3));
         return text;
      },

      // A value from a feed made safe as HTML text and inside a quoted attribute.
      escapeHtml: function(value)
      {
         return String(value == null ? '' : value).replace(/&/g, '&amp;').replace(/</g, '&lt;')
            .replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');
      },

      // Elements dropped with their content: what runs, loads or embeds,
      // and what parses differently in a page with scripting.
      dropped: /^(script|style|iframe|frame|frameset|object|embed|applet|meta|link|base|form|noscript|xmp|noembed|noframes|plaintext|template|portal|param|animate|animatemotion|animatetransform|set|handler|listener)$/,

      // Markup from a feed as nodes of this page, without what could run
      // or reach the page's forms: the dropped elements, event and style
      // attributes, script addresses, and the attributes that tie a control
      // to a form of the page or send it elsewhere ("form", "formaction",
      // "formmethod" ...). It is parsed in a document of its own, where nothing runs
      // or loads, and its nodes are moved into the page as they are, never
      // written out and parsed again (the page would parse them otherwise).
      sanitize: function(html)
      {
         var text = String(html == null ? '' : html);
         var fragment = document.createDocumentFragment();
         if (!/[<&]/.test(text))
         {
            fragment.appendChild(document.createTextNode(text));
            return fragment;
         }
         var body = document.implementation.createHTMLDocument('').body;
         body.innerHTML = text;
         var all = body.querySelectorAll('*');
         for (var d = 0; d < all.length; d++)
         {
            if ($.newsviewer.dropped.test(String(all[d].localName).toLowerCase()) && all[d].parentNode)
            {
               all[d].parentNode.removeChild(all[d]);
            }
         }
         all = body.querySelectorAll('*');
         for (var e = 0; e < all.length; e++)
         {
            var attributes = all[e].attributes;
            for (var i = attributes.length - 1; i >= 0; i--)
            {
               var name = attributes[i].name.toLowerCase();
               var value = attributes[i].value.replace(/[\s\u0000-\u001f]+/g, '').toLowerCase();
               if (name.indexOf('on') == 0 || name.indexOf('form') == 0 || name == 'style' || name == 'srcdoc' ||
                   (/^(href|src|action|formaction|xlink:href|background|poster|data)$/.test(name) &&
                    /^(javascript|vbscript|data):/.test(value) && !/^data:image\//.test(value)))
               {
                  all[e].removeAttribute(attributes[i].name);
               }
            }
         }
         while (body.firstChild)
         {
            fragment.appendChild(document.adoptNode(body.firstChild));
         }
         return fragment;
      },

      // A fetched item's address, unless it is a script address.
      safeLink: function(link)
      {
         var text = String(link == null ? '' : link);
         return /^(javascript|vbscript|data):/.test(text.replace(/[\s\u0000-\u001f]+/g, '').toLowerCase()) ? '#' : text;
      },

      linkify: function(text, httpsToo)
      {
         // An address ends before a quote, which would end the attribute.
         var pattern = httpsToo ? /(https?:\/\/[^\s<"]+)/g : /(http:\/\/[^\s<"]+)/g;
         return text.replace(pattern, '<a href="$1" target="_blank">$1</a>');
      },

      addHeadline: function($container, settings, link, title, date, summary)
      {
         var $headline = $('<div class="headline"></div>');
         // A headline without an address is no link.
         var $link = $('<a></a>').html(title);
         if (link != null && link !== '')
         {
            $link.attr({ href: link, target: settings.target });
         }
         $('<h4></h4>').append($link).appendTo($headline);
         var $date = settings.includeDate ? $('<div class="publication-date"></div>') : $('<div></div>');
         if (settings.includeDate && date != null && date !== '')
         {
            $date.text(typeof date == 'string' && isNaN(Date.parse(date)) ? date : $.newsviewer.formatDate(date, settings.dateFormat));
         }
         $headline.append($date);
         // Fetched text comes as nodes already made safe, own text as markup.
         var $summary = $('<div class="summary"></div>');
         if (summary != null && summary.nodeType)
         {
            $summary.append(summary);
         }
         else
         {
            $summary.html(summary);
         }
         $summary.appendTo($headline);
         if (settings.mode == 'rotate' && (settings.animation == 0 || settings.animation == 1))
         {
            $headline.css('opacity', 0);
         }
         if (settings.sortOrder == 0)
         {
            $container.append($headline);
         }
         else
         {
            $container.prepend($headline);
         }
         return $headline;
      },

      wait: function($element)
      {
         $('<img>').attr({ src: 'zv.newsviewer.gif', alt: 'Loading. Please wait.' }).addClass('news-wait').appendTo($element);
      },

      load: function(element, $container, settings)
      {
         var $element = $(element);
         var add = function(link, title, date, summary)
         {
            return $.newsviewer.addHeadline($container, settings, link, title, date, summary);
         };
         var done = function()
         {
            $element.find('.news-wait').remove();
            $.newsviewer.startMode(element, $container, settings);
         };
         var failed = function()
         {
            $element.find('.news-wait').remove();
            $('<div class="news-error"></div>').text($.newsviewer.loadError).appendTo($container);
         };
         switch (settings.dataSource)
         {
            case 'local':
               $.each(settings.param || [], function(i, entry)
               {
                  add(entry[0], entry[1], entry[2], entry[3]);
               });
               $.newsviewer.startMode(element, $container, settings);
               return;
            case 'rss':
               $.newsviewer.wait($element);
               $.ajax({ url: settings.url, dataType: 'xml', success: function(xml)
               {
                  var $feed = $(xml).find('feed');
                  var count = 0;
                  if ($feed.length == 1)
                  {
                     $feed.find('entry').each(function()
                     {
                        if (count++ >= settings.maxItems) return false;
                        var $entry = $(this);
                        var href = $entry.find('link').attr('href') || $entry.find('link').text();
                        add($.newsviewer.safeLink(href), $.newsviewer.escapeHtml($entry.find('title').text()), $entry.find('updated').text(),
                            $.newsviewer.sanitize($entry.find('content').text()));
                     });
                  }
                  else
                  {
                     $(xml).find('rss').find('item').each(function()
                     {
                        if (count++ >= settings.maxItems) return false;
                        var $item = $(this);
                        add($.newsviewer.safeLink($item.find('link').text()), $.newsviewer.escapeHtml($item.find('title').text()),
                            $item.find('pubDate').text(), $.newsviewer.sanitize($item.find('description').text()));
                     });
                  }
                  done();
               }, error: failed });
               return;
            case 'twitter':
            case 'twittersearch':
               $.newsviewer.wait($element);
               $.getJSON(settings.url, function(data)
               {
                  var list = settings.dataSource == 'twitter' ? data : (data && data.statuses);
                  $.each(list || [], function(i, message)
                  {
                     // Addresses and mentions in one pass, so no link lands inside another.
                     var pattern = settings.dataSource == 'twitter' ? /(https?:\/\/[^\s<"]+)|@(\w+)/g : /(http:\/\/[^\s<"]+)|@(\w+)/g;
                     var text = $.newsviewer.escapeHtml(message.text || '').replace(pattern, function(match, address, account)
                     {
                        return address ? '<a href="' + address + '" target="_blank">' + address + '</a>' :
                           '<a href="https://twitter.com/' + account + '" target="_blank">@' + account + '</a>';
                     });
                     var parts = String(message.created_at || '').split(' ');
                     var date = parts.length >= 6 ? parts[1] + ' ' + parts[2] + ', ' + parts[5] + ' ' + parts[3] : message.created_at;
                     var user = settings.param;
                     if (settings.dataSource == 'twittersearch' && message.user)
                     {
                        user = message.user.screen_name;
                        text = '<img src="' + $.newsviewer.escapeHtml(message.user.profile_image_url) + '" style="border-width:0;padding:0px 10px 10px 0px;float:left;">' + text;
                     }
                     add('https://twitter.com/' + user, text, date, '');
                  });
                  done();
               }).fail(failed);
               return;
            case 'facebook':
               $.newsviewer.wait($element);
               var fbUrl = 'https://graph.facebook.com/' + settings.param + '/feed?access_token=' +
                  settings.facebook_access_token + '&limit=' + settings.maxItems + '&callback=?';
               $.getJSON(fbUrl, function(data)
               {
                  $.each((data && data.data) || [], function(i, item)
                  {
                     if ($.inArray(item.type, settings.facebook_post_types) == -1) return;
                     var name = (item.from && item.from.name) || settings.param;
                     var date = String(item.created_time || '').replace(/-/g, '/').replace(/T|Z/g, ' ');
                     var text = item.message || item.story || '';
                     if (item.type == 'link' && item.link && text.indexOf(item.link) == -1)
                     {
                        text += (text != '' ? '<br>' : '') + item.link;
                     }
                     text = $.newsviewer.linkify(text, true);
                     if (item.type == 'photo' && item.picture)
                     {
                        var picture = '<img src="' + $.newsviewer.escapeHtml(item.picture) + '">';
                        if (item.link)
                        {
                           picture = '<a href="' + $.newsviewer.escapeHtml(item.link) + '">' + picture + '</a>';
                        }
                        text += '<div class="picture">' + picture + '</div>';
                     }
                     add('https://www.facebook.com/profile.php?id=' + settings.param, $.newsviewer.escapeHtml(name), date, text);
                  });
                  done();
               });
               return;
            case 'flickr':
               $.newsviewer.wait($element);
               var url = $.newsviewer.flickrFeed + '?format=json&';
               if (settings.param != null) url += settings.param + '&';
               url += 'jsoncallback=?';
               $.getJSON(url, function(data)
               {
                  $.each((data && data.items) || [], function(index, item)
                  {
                     if (index >= settings.maxItems) return false;
                     var author = String(item.author || '');
                     var match = /\(([^)]*)\)/.exec(author);
                     var $headline = $('<div class="headline"></div>');
                     $('<h4></h4>').append($('<a></a>').attr({ href: item.link, target: settings.target }).text(item.title)).appendTo($headline);
                     $('<div class="publication-date"></div>').text(match ? match[1] : author).appendTo($headline);
                     $('<img>').attr('src', item.media && item.media.m).appendTo($headline);
                     $container.append($headline);
                     if (index + 1 >= settings.maxItems) return false;
                  });
                  done();
               });
               return;
         }
      },

      startMode: function(element, $container, settings)
      {
         var $element = $(element);
         var $headlines = $element.find('.headline');
         switch (settings.mode)
         {
            case 'rotate':
               $.newsviewer.rotate($element, $headlines, settings);
               break;
            case 'scroller':
               $headlines.css('position', 'relative');
               $.newsviewer.scroller($element, $container, settings);
               break;
            case 'paginate':
               $element.css('overflow-y', 'auto');
               $headlines.css({ position: 'relative', height: 'auto', top: 0 });
               $.newsviewer.paginate($element, $headlines, settings);
               break;
            case 'ticker':
               // The page's style puts the headlines below the box until a
               // mode places them; the ticker shows them from its top.
               $headlines.css({ position: 'relative', top: 0 });
               setInterval(function()
               {
                  var $all = $container.find('.headline');
                  if ($all.length == 0) return;
                  var $last = $all.last();
                  var $copy = $last.clone().hide();
                  $container.prepend($copy);
                  $copy.fadeIn(1000).css('display', 'none').slideDown(500);
                  $last.remove();
               }, settings.pause);
               break;
            default:
               $element.css('overflow-y', 'auto');
               $headlines.css({ position: 'relative', height: 'auto', top: 0 });
               break;
         }
      },

      rotate: function($element, $headlines, settings)
      {
         if ($headlines.length == 0) return;
         var animation = settings.animation;
         var padding = parseInt($element.css('padding-left'), 10) || 0;
         var property = 'opacity';
         var offset = 0;
         $headlines.css('position', 'absolute');
         if (animation == 0 || animation == 1)
         {
            $headlines.eq(0).css('opacity', 1);
         }
         else if (animation == 2 || animation == 3)
         {
            property = 'left';
            offset = $element.outerWidth() * (animation == 3 ? -1 : 1);
            $headlines.css('left', offset);
            $headlines.eq(0).css('left', padding);
         }
         else
         {
            property = 'top';
            offset = $element.outerHeight() * (animation == 5 ? -1 : 1);
            $headlines.css('top', offset);
            $headlines.eq(0).css('top', padding);
         }
         var shown = 0;
         var paused = false;
         var timer = null;
         var step = function()
         {
            var $out = $headlines.eq(shown);
            shown = (shown + 1) % $headlines.length;
            var $in = $headlines.eq(shown);
            var leave = {}, arrive = {};
            leave[property] = property == 'opacity' ? 0 : -offset;
            arrive[property] = property == 'opacity' ? 1 : padding;
            $out.animate(leave, settings.animationDuration, function()
            {
               if (property != 'opacity') $out.css(property, offset);
            });
            $in.animate(arrive, settings.animationDuration);
         };
         var run = function()
         {
            clearInterval(timer);
            timer = setInterval(function() { if (!paused) step(); }, settings.pause);
         };
         $element.hover(function()
         {
            paused = true;
            clearInterval(timer);
         }, function()
         {
            paused = false;
            setTimeout(run, 250);
         });
         run();
      },

      scroller: function($element, $container, settings)
      {
         var over = false;
         $element.hover(function() { over = true; }, function() { over = false; });
         var top = 0;
         setInterval(function()
         {
            if (over) return;
            top -= 2;
            if (-top > $container.height())
            {
               top = $element.height();
            }
            $container.css('top', top);
         }, settings.speed);
      },

      paginate: function($element, $headlines, settings)
      {
         var perPage = Math.max(1, settings.numPerPage);
         var pages = Math.ceil($headlines.length / perPage);
         var $pager = $('<div class="pager"></div>');
         var showPage = function(page)
         {
            $headlines.hide().slice(page * perPage, (page + 1) * perPage).show();
            $pager.find('span').removeClass('active').eq(page).addClass('active');
         };
         for (var i = 0; i < pages; i++)
         {
            $('<span class="page-number clickable"></span>').text(i + 1).data('page', i).click(function()
            {
               showPage($(this).data('page'));
            }).appendTo($pager);
         }
         $element.prepend($pager);
         showPage(0);
      }
   };

   $.fn.newsviewer = function(options)
   {
      var settings = $.extend({}, $.newsviewer.defaults, options);
      return this.each(function()
      {
         var $element = $(this);
         $element.empty();
         var $container = $element;
         if (settings.mode == 'scroller')
         {
            $container = $('<p></p>').css('position', 'relative').appendTo($element);
         }
         $.newsviewer.load(this, $container, settings);
      });
   };
})(jQuery);
