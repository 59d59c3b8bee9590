/* zv.slideshow.js: slide show plug-in for jQuery 1.7 */
(function($)
{
   $.slideshow = {
      defaults: {
         effect: 'none',
         effectlength: 2000,
         easing: 'linear',
         direction: '',
         interval: 2000,
         type: 'sequence',
         dataSource: 'local',
         param: null,
         maxItems: 10,
         current: 1,
         last: 0
      },

      start: function(element, state)
      {
         var $images = $(element).find('img');
         var count = $images.length;
         $images.each(function(i)
         {
            $(this).css({ zIndex: count - i, position: 'absolute', top: 0, left: 0 });
         });
         $(element).data('state', state);
         var delay = state.effect == 'kenburns' ? 1 : state.interval;
         if (delay != 0)
         {
            state.timer = setTimeout(function() { $.slideshow.show(element); }, delay);
         }
      },

      loadFlickr: function(element, state)
      {
         var $element = $(element);
         $element.empty();
         // No picture is published for the wait sign, so it is text.
         $('<span></span>').text('Loading. Please wait.').addClass('slideshow-wait').appendTo($element);
         var url = 'https://api.flickr.com/services/feeds/photos_public.gne?format=json&';
         if (state.param != null)
         {
            url += state.param + '&';
         }
         url += 'jsoncallback=?';
         $.getJSON(url, function(data)
         {
            $element.find('.slideshow-wait').remove();
            $.each(data.items, function(index, item)
            {
               $('<img>').attr('src', item.media.m).css({ left: 0, top: 0 }).appendTo($element);
               if (index == state.maxItems)
               {
                  return false;
               }
            });
            $.slideshow.start(element, state);
         });
      },

      next: function(state, count)
      {
         if (state.type == 'random')
         {
            state.last = state.current;
            if (count < 2)
            {
               state.current = 0;
               return;
            }
            do
            {
               state.current = Math.floor(Math.random() * count);
            }
            while (state.current == state.last);
         }
         else if (state.current + 1 < count)
         {
            state.last = state.current;
            state.current++;
         }
         else
         {
            state.current = 0;
            state.last = count - 1;
         }
      },

      schedule: function(element, state)
      {
         if (state.interval != 0)
         {
            var $images = $(element).find('img');
            $.slideshow.next(state, $images.length);
            clearTimeout(state.timer);
            state.timer = setTimeout(function() { $.slideshow.show(element); }, state.interval);
         }
      },

      kenburns: function(element, $current, state)
      {
         var W = $(element).outerWidth();
         var H = $(element).outerHeight();
         var m = Math.ceil(W / 10);
         var k = Math.max((W + m) / W, (H + m) / H);
         var w = W * k;
         var h = H * k;
         var corner = Math.floor(Math.random() * 4);
         var zoom = Math.floor(Math.random() * 2);
         var fromLeft, toLeft, fromTop, toTop;
         if (corner == 0 || corner == 3)
         {
            fromLeft = -m;
            toLeft = W - w + m;
         }
         else
         {
            fromLeft = W - w + m;
            toLeft = -m;
         }
         if (corner == 1 || corner == 3)
         {
            fromTop = -m;
            toTop = H - h + m;
         }
         else
         {
            fromTop = H - h + m;
            toTop = -m;
         }
         var fromWidth = w, fromHeight = h, toWidth = w * 1.2, toHeight = h * 1.2;
         if (zoom == 1)
         {
            fromWidth = w * 1.2;
            fromHeight = h * 1.2;
            toWidth = w;
            toHeight = h;
         }
         $current.css({
            zIndex: 1, position: 'absolute', opacity: 0,
            left: Math.ceil(fromLeft), top: Math.ceil(fromTop),
            width: Math.ceil(fromWidth), height: Math.ceil(fromHeight)
         }).show();
         $current.animate({ opacity: 1 }, { duration: 2000, queue: false });
         $current.animate({
            left: Math.ceil(toLeft), top: Math.ceil(toTop),
            width: Math.ceil(toWidth), height: Math.ceil(toHeight)
         }, { duration: state.effectlength, queue: false });
      },

      blocks: function(element, $images, state)
      {
         var $last = $images.eq(state.last);
         var $current = $images.eq(state.current);
         var blockWidth = $last.outerWidth() / 5;
         var blockHeight = $last.outerHeight() / 5;
         var $effect = $('<div id="block-effect"></div>').css({
            position: 'absolute', left: 0, top: 0, zIndex: $images.length
         });
         var ids = [];
         for (var i = 0; i < 25; i++)
         {
            $('<div></div>').attr('id', 'block-' + i).css({
               'float': 'left', backgroundColor: '#000000',
               width: blockWidth, height: blockHeight, opacity: 0
            }).appendTo($effect);
            ids.push(i);
         }
         $current.parent().append($effect);
         for (var j = ids.length - 1; j > 0; j--)
         {
            var r = Math.floor(Math.random() * (j + 1));
            var t = ids[j];
            ids[j] = ids[r];
            ids[r] = t;
         }
         var step = 0;
         function fadeBlocks(opacity, done)
         {
            if (step >= ids.length)
            {
               step = 0;
               done();
               return;
            }
            $effect.find('#block-' + ids[step++]).animate({ opacity: opacity }, 50, function()
            {
               fadeBlocks(opacity, done);
            });
         }
         fadeBlocks(1, function()
         {
            $images.hide();
            $last.css('zIndex', 0).show();
            $current.css('zIndex', 1).show();
            fadeBlocks(0, function()
            {
               $effect.remove();
               if (state.interval != 0)
               {
                  clearTimeout(state.timer);
                  state.timer = setTimeout(function()
                  {
                     $.slideshow.next(state, $(element).find('img').length);
                     $.slideshow.show(element);
                  }, state.interval);
               }
            });
         });
      },

      show: function(element)
      {
         var state = $(element).data('state');
         if (!state)
         {
            return;
         }
         var $images = $(element).find('img');
         if ($images.length == 0)
         {
            return;
         }
         var $last = $images.eq(state.last);
         var $current = $images.eq(state.current);
         if (state.effect == 'blocks')
         {
            $.slideshow.blocks(element, $images, state);
            return;
         }
         $images.stop(true, true).hide();
         $last.css('zIndex', 0).show();
         switch (state.effect)
         {
            case 'none':
               $current.css('zIndex', 1).show();
               if (state.current != state.last)
               {
                  $last.hide();
               }
               break;
            case 'fade':
               $current.css('zIndex', 1).fadeIn(state.effectlength);
               break;
            case 'slide':
            case 'blind':
            case 'clip':
            case 'drop':
               $current.css('zIndex', 1).show(state.effect, { direction: state.direction, easing: state.easing }, state.effectlength);
               break;
            case 'puff':
            case 'fold':
               $current.css('zIndex', 1).show(state.effect, { easing: state.easing }, state.effectlength);
               break;
            case 'kenburns':
               $.slideshow.kenburns(element, $current, state);
               break;
            case 'zoom':
            case 'zoominout':
               var w = $last.outerWidth();
               var h = $last.outerHeight();
               $current.css({ zIndex: 1, width: 0, height: 0, left: w / 2, top: h / 2 }).show();
               $current.animate({ left: 0, top: 0, width: w, height: h }, state.effectlength);
               if (state.effect == 'zoominout')
               {
                  $last.animate({ left: w / 2, top: h / 2, width: 0, height: 0 }, state.effectlength);
               }
               break;
            default:
               $current.css('zIndex', 1).show(state.effect, {}, state.effectlength);
               break;
         }
         $.slideshow.schedule(element, state);
      }
   };

   $.fn.slideshow = function(options)
   {
      return this.each(function()
      {
         var element = this;
         if (typeof options == 'string')
         {
            var state = $(element).data('state');
            if (!state)
            {
               return;
            }
            clearTimeout(state.timer);
            state.interval = 0;
            if (options == 'nextimage')
            {
               $.slideshow.next(state, $(element).find('img').length);
               $.slideshow.show(element);
            }
            else if (options == 'previmage')
            {
               if (state.current - 1 >= 0)
               {
                  state.last = state.current;
                  state.current--;
               }
               else
               {
                  state.current = $(element).find('img').length - 1;
                  state.last = 0;
               }
               $.slideshow.show(element);
            }
            return;
         }
         var settings = $.extend({}, $.slideshow.defaults, options);
         if (settings.dataSource == 'flickr')
         {
            $.slideshow.loadFlickr(element, settings);
         }
         else
         {
            $.slideshow.start(element, settings);
         }
      });
   };
})(jQuery);
