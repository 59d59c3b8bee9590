/* zv.stickylayer.js: keeps a layer at a fixed place of the browser window (jQuery 1.7) */
(function($)
{
   $.stickylayer = {
      defaults: {
         orientation: 1,
         position: [0, 0],
         delay: 0
      },

      place: function(element, settings)
      {
         var $element = $(element);
         var $window = $(window);
         var W = $window.width();
         var H = $window.height();
         var w = $element.outerWidth();
         var h = $element.outerHeight();
         var x = settings.position[0];
         var y = settings.position[1];
         var left, top;
         switch (settings.orientation)
         {
            case 2: left = W - w - x; top = y; break;
            case 3: left = W - w - x; top = H - h - y; break;
            case 4: left = x; top = H - h - y; break;
            case 5: left = (W - w) / 2 + x; top = y; break;
            case 6: left = W - w - x; top = (H - h) / 2 + y; break;
            case 7: left = (W - w) / 2 + x; top = H - h - y; break;
            case 8: left = x; top = (H - h) / 2 + y; break;
            default: left = x; top = y; break;
         }
         left += $window.scrollLeft();
         top += $window.scrollTop();
         if (settings.delay > 0)
         {
            $element.stop().animate({ left: left, top: top }, settings.delay);
         }
         else
         {
            $element.css({ left: left + 'px', top: top + 'px' });
         }
      }
   };

   $.fn.stickylayer = function(options)
   {
      var settings = $.extend({}, $.stickylayer.defaults, options);
      return this.each(function()
      {
         var element = this;
         var $element = $(element);
         var x = settings.position[0] + 'px';
         var y = settings.position[1] + 'px';
         if (settings.delay == 0 && settings.orientation >= 1 && settings.orientation <= 4)
         {
            switch (settings.orientation)
            {
               case 1: $element.css({ position: 'fixed', left: x, top: y }); break;
               case 2: $element.css({ position: 'fixed', left: '', right: x, top: y }); break;
               case 3: $element.css({ position: 'fixed', left: '', top: '', right: x, bottom: y }); break;
               case 4: $element.css({ position: 'fixed', top: '', left: x, bottom: y }); break;
            }
            return;
         }
         $element.css('position', 'absolute');
         $.stickylayer.place(element, settings);
         var handler = function() { $.stickylayer.place(element, settings); };
         var name = '.' + (element.id || 'stickylayer');
         $(window).bind('scroll' + name, handler).bind('resize' + name, handler);
      });
   };
})(jQuery);
