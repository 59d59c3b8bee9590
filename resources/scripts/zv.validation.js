/* zv.validation.js: hint and error bubbles and checks for form fields (jQuery 1.7) */
(function($)
{
   $.validate = {
      defaults: {
         title_text: 'Please enter a value',
         error_text: 'The entered value is invalid',
         color_text: '#00FF00',
         color_hint: '#00FF00',
         color_error: '#FF0000',
         color_border: '#808080',
         effect: 'fade',
         match_text: 'Values must be identical',
         match_id: null,
         length_min: '',
         length_max: '',
         value_min: '',
         value_max: '',
         expr_min: '',
         expr_max: '',
         type: 'text',
         required: true,
         disallowfirstchoice: false,
         nohint: false,
         font_family: 'Arial',
         font_size: '13px',
         font_weight: 'normal',
         font_style: 'normal',
         position: 'topright',
         offsetx: 0,
         offsety: 0,
         bubble_class: 'bubble',
         param: null
      },

      patterns: {
         alphanumeric: /\w*/,
         number: /^[-+]?\d*\.?\d*$/,
         email: /^([a-z0-9\+_\-]+)(\.[a-z0-9\+_\-]+)*@([a-z0-9\-]+\.)+[a-z]{2,6}$/i
      },

      bubble: function(field)
      {
         return $('#' + field.id + '_bubble');
      },

      colorize: function($bubble, settings, background)
      {
         $bubble.find('.bubbleContent').css('background-color', background);
         $bubble.find('.bubbleArrow div').css('background-color', background);
         $bubble.find('.line1, .line2').css('background-color', settings.color_border);
      },

      setHint: function(field)
      {
         var settings = $(field).data('settings');
         var $bubble = $.validate.bubble(field);
         $bubble.find('.bubbleContent').text(settings.title_text);
         $.validate.colorize($bubble, settings, settings.color_hint);
      },

      show: function(field)
      {
         var settings = $(field).data('settings');
         var $bubble = $.validate.bubble(field).stop(true, true);
         if (settings.effect == 'slide' && $.effects)
         {
            $bubble.show('slide', { direction: 'right' }, 500);
         }
         else if (settings.effect == 'fade')
         {
            $bubble.fadeIn(500);
         }
         else
         {
            $bubble.show();
         }
      },

      hide: function(field)
      {
         var settings = $(field).data('settings');
         var $bubble = $.validate.bubble(field).stop(true, true);
         if (settings.effect == 'slide' && $.effects)
         {
            $bubble.hide('slide', { direction: 'right' }, 500);
         }
         else if (settings.effect == 'fade')
         {
            $bubble.fadeOut(500, function() { $.validate.setHint(field); });
         }
         else
         {
            $bubble.hide();
            $.validate.setHint(field);
         }
      },

      showError: function(field, text)
      {
         var settings = $(field).data('settings');
         var $bubble = $.validate.bubble(field);
         $bubble.find('.bubbleContent').text(text != null ? text : settings.error_text);
         $.validate.colorize($bubble, settings, settings.color_error);
         $.validate.show(field);
      },

      compare: function(value, operator, limit)
      {
         switch (operator)
         {
            case '<': return value < limit;
            case '<=': return value <= limit;
            case '>': return value > limit;
            case '>=': return value >= limit;
            case '==': case '=': return value == limit;
            case '!=': case '<>': return value != limit;
         }
         return true;
      },

      // A number as the form's classic check takes it: an optional sign,
      // digits and one decimal point.
      evaluate: function(text)
      {
         return parseFloat(text);
      },

      check: function(field)
      {
         var $field = $(field);
         var settings = $field.data('settings');
         if (!settings) return true;
         var value = $field.val();
         if (value == null) value = '';
         var type = settings.type;
         if (value === '')
         {
            if (!settings.required)
            {
               return true;
            }
            $.validate.showError(field);
            return false;
         }
         var pattern = null;
         if (type == 'custom' && settings.param)
         {
            pattern = new RegExp(settings.param);
         }
         else if ($.validate.patterns[type])
         {
            pattern = $.validate.patterns[type];
         }
         var valid = true;
         if (pattern && !pattern.test(value))
         {
            valid = false;
         }
         if (valid && settings.length_min !== '' && settings.length_min != null && value.length < parseInt(settings.length_min, 10))
         {
            valid = false;
         }
         if (valid && settings.length_max !== '' && settings.length_max != null && value.length > parseInt(settings.length_max, 10))
         {
            valid = false;
         }
         if (!valid)
         {
            $.validate.showError(field);
            return false;
         }
         switch (type)
         {
            case 'number':
               var number = $.validate.evaluate(value);
               if (settings.value_min !== '' && settings.expr_min !== '' &&
                   !$.validate.compare(number, settings.expr_min, parseFloat(settings.value_min)))
               {
                  valid = false;
               }
               if (settings.value_max !== '' && settings.expr_max !== '' &&
                   !$.validate.compare(number, settings.expr_max, parseFloat(settings.value_max)))
               {
                  valid = false;
               }
               break;
            case 'checkbox':
               valid = field.checked;
               break;
            case 'radio':
               valid = $(field.form || document).find('input[type=radio]').filter(function()
               {
                  return this.name == field.name && this.checked;
               }).length > 0;
               break;
            case 'select':
               valid = field.selectedIndex >= 0 && !(settings.disallowfirstchoice && field.selectedIndex == 0);
               break;
            case 'ajax':
               var answer = $.ajax({ type: 'POST', url: settings.param, data: 'value=' + encodeURIComponent(value), async: false });
               valid = answer.responseText == 'true';
               break;
         }
         if (!valid)
         {
            $.validate.showError(field);
            return false;
         }
         if (settings.match_id)
         {
            var match = document.getElementById(settings.match_id);
            var matchValue = match ? $(match).val() : '';
            if (match && matchValue !== '' && matchValue != value)
            {
               $.validate.showError(field, settings.match_text);
               var matchSettings = $(match).data('settings');
               if (matchSettings)
               {
                  $.validate.showError(match, matchSettings.match_text);
               }
               return false;
            }
            if (match && matchValue !== '' && $(match).data('settings'))
            {
               $.validate.hide(match);
            }
         }
         return true;
      },

      attach: function(field, settings)
      {
         var $field = $(field);
         var title = $field.attr('title');
         settings.title_text = title ? title : 'Enter a value';
         $field.removeAttr('title');
         var $bubble = $('<div></div>').attr('id', field.id + '_bubble').addClass(settings.bubble_class);
         var $content = $('<div class="bubbleContent"></div>').text(settings.title_text);
         var $arrow = $('<div class="bubbleArrow"></div>');
         for (var i = 10; i >= 1; i--)
         {
            $arrow.append('<div class="line' + i + '"><!-- --></div>');
         }
         $bubble.append($content).append($arrow).appendTo(document.body);
         var offset = $field.offset();
         var left = offset.left;
         var top = offset.top;
         var height = $bubble.outerHeight();
         switch (settings.position)
         {
            case 'topleft':
               top = top - height - 10;
               if (settings.bubble_class == 'bubble') left = left - 27;
               break;
            case 'centerright':
               left = left + $field.width() + 13;
               break;
            default:
               left = left + $field.width() - (settings.bubble_class == 'bubble' ? 27 : 0);
               top = top - height - 10;
               break;
         }
         $bubble.css({ left: left + settings.offsetx, top: top + settings.offsety });
         $content.css({
            'border-color': settings.color_border,
            color: settings.color_text,
            'font-family': settings.font_family,
            'font-size': settings.font_size,
            'font-weight': settings.font_weight,
            'font-style': settings.font_style
         });
         $arrow.find('div').css('border-color', settings.color_border);
         $arrow.find('.line3').css('border-color', settings.color_border);
         $bubble.hide();
         $field.data('settings', settings);
         $.validate.colorize($bubble, settings, settings.color_hint);
         $field.bind('focus', function()
         {
            if (!settings.nohint) $.validate.show(field);
         });
         $field.bind('blur', function()
         {
            if ($.validate.check(field)) $.validate.hide(field);
         });
      },

      form: function(form)
      {
         var valid = true;
         $(form).find('input, textarea, select').each(function()
         {
            if ($(this).data('settings') && !$.validate.check(this))
            {
               valid = false;
            }
         });
         return valid;
      }
   };

   $.fn.validate = function(options)
   {
      return this.each(function()
      {
         $.validate.attach(this, $.extend({}, $.validate.defaults, options));
      });
   };
})(jQuery);
