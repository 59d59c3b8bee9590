/* zv.conveyerbelt.js: conveyer belt plug-in for jQuery 1.7 */
(function($)
{
   $.conveyerbelt = {
      defaults: {
         speed: 3,
         spacing: 5,
         interval: 40
      },

      start: function(element, state)
      {
         var $belt = $(element);
         var items = [];
         var left = 0;
         $belt.find('img').each(function()
         {
            var $image = $(this).show();
            var $link = $image.parent('a');
            var $item = $link.length ? $link : $image;
            var width = $image.outerWidth();
            $item.css({ position: 'absolute', top: 0, left: left });
            items.push({ item: $item, left: left, width: width });
            left += width + state.spacing;
         });
         if (items.length == 0)
         {
            return;
         }
         // One round of the belt; a short belt still comes in from the
         // right edge.
         state.round = Math.max(left, $belt.innerWidth() + state.spacing);
         state.items = items;
         $belt.data('conveyerbelt', state);
         if (state.speed > 0)
         {
            state.timer = setInterval(function() { $.conveyerbelt.move(state); }, state.interval);
         }
      },

      move: function(state)
      {
         for (var i = 0; i < state.items.length; i++)
         {
            var entry = state.items[i];
            entry.left -= state.speed;
            if (entry.left + entry.width < 0)
            {
               entry.left += state.round;
            }
            entry.item.css('left', Math.round(entry.left));
         }
      },

      stop: function(element)
      {
         var state = $(element).data('conveyerbelt');
         if (state && state.timer)
         {
            clearInterval(state.timer);
            state.timer = null;
         }
      }
   };

   $.fn.conveyerbelt = function(options)
   {
      return this.each(function()
      {
         // A second call starts the belt anew.
         $.conveyerbelt.stop(this);
         var state = $.extend({}, $.conveyerbelt.defaults, options);
         $.conveyerbelt.start(this, state);
      });
   };
})(jQuery);
