<?php
/*
 * The CAPTCHA of a published page: the widget's markup, and the check of a
 * visitor's answer through the service's verification call. Only PHP's own
 * stream functions are used.
 *
 * A page may define RECAPTCHA_API_SERVER and RECAPTCHA_VERIFY_SERVER before
 * it includes this file to use other addresses.
 */

if (!defined('RECAPTCHA_API_SERVER'))
{
   define('RECAPTCHA_API_SERVER', 'https://www.google.com/recaptcha/api.js');
}
if (!defined('RECAPTCHA_VERIFY_SERVER'))
{
   define('RECAPTCHA_VERIFY_SERVER', 'https://www.google.com/recaptcha/api/siteverify');
}

// The outcome of a check: is_valid, and otherwise the service's error codes
// joined by commas.
class ReCaptchaResponse
{
   public $is_valid = false;
   public $error = '';
}

// The widget for the public key, in the light or the dark theme.
function recaptcha_get_html($pubkey, $theme = 'light')
{
   if ($theme !== 'dark')
   {
      $theme = 'light';
   }
   return '<script src="' . htmlspecialchars(RECAPTCHA_API_SERVER, ENT_QUOTES) . '" async defer></script>' . "\n"
      . '<div class="g-recaptcha" data-sitekey="' . htmlspecialchars((string)$pubkey, ENT_QUOTES)
      . '" data-theme="' . $theme . '"></div>' . "\n";
}

// Asks the service whether the answer the widget posted is right. The
// challenge is not used by the current widget and kept for the callers.
function recaptcha_check_answer($privkey, $remoteip, $challenge, $response)
{
   $result = new ReCaptchaResponse();
   if (!is_string($privkey) || $privkey === '')
   {
      $result->error = 'missing-input-secret';
      return $result;
   }
   if (!is_string($response) || $response === '')
   {
      $result->error = 'missing-input-response';
      return $result;
   }

   $fields = array();
   $fields['secret'] = $privkey;
   $fields['response'] = $response;
   if (is_string($remoteip) && $remoteip !== '')
   {
      $fields['remoteip'] = $remoteip;
   }
   $http = array();
   $http['method'] = 'POST';
   $http['header'] = "Content-Type: application/x-www-form-urlencoded\r\n";
   $http['content'] = http_build_query($fields, '', '&');
   $http['timeout'] = 10;
   $http['ignore_errors'] = true;
   $http['follow_location'] = 0;
   $options = array();
   $options['http'] = $http;

   $body = @file_get_contents(RECAPTCHA_VERIFY_SERVER, false, stream_context_create($options), 0, 65536);
   if ($body === false)
   {
      $result->error = 'recaptcha-not-reachable';
      return $result;
   }
   $answer = json_decode($body, true);
   if (!is_array($answer))
   {
      $result->error = 'invalid-json';
      return $result;
   }
   if (isset($answer['success']) && $answer['success'] === true)
   {
      $result->is_valid = true;
      return $result;
   }
   $codes = array();
   if (isset($answer['error-codes']) && is_array($answer['error-codes']))
   {
      foreach ($answer['error-codes'] as $code)
      {
         if (is_string($code))
         {
            $codes[] = $code;
         }
      }
   }
   $result->error = count($codes) > 0 ? implode(',', $codes) : 'incorrect-captcha-sol';
   return $result;
}
