<?php
// OAuth 1.0 request signing (RFC 5849): consumer and token records,
// HMAC-SHA1 signatures and the Authorization header of a signed request.

class OAuthConsumer
{
   public $key;
   public $secret;

   function __construct($key, $secret)
   {
      $this->key = $key;
      $this->secret = $secret;
   }
}

class OAuthToken
{
   public $key;
   public $secret;

   function __construct($key, $secret)
   {
      $this->key = $key;
      $this->secret = $secret;
   }
}

class OAuthUtil
{
   // Percent-encoding of RFC 3986: everything but letters, digits and "-._~".
   static function urlencode_rfc3986($value)
   {
      if (is_array($value))
         return array_map(array('OAuthUtil', 'urlencode_rfc3986'), $value);
      return rawurlencode((string)$value);
   }

   // The parameters of a query string, decoded; a name given more than once
   // keeps every value.
   static function parse_parameters($query)
   {
      $parameters = array();
      if ($query === null || $query === '')
         return $parameters;
      foreach (explode('&', $query) as $pair)
      {
         if ($pair === '')
            continue;
         $parts = explode('=', $pair, 2);
         $name = rawurldecode($parts[0]);
         $value = isset($parts[1]) ? rawurldecode($parts[1]) : '';
         if (isset($parameters[$name]))
         {
            if (!is_array($parameters[$name]))
               $parameters[$name] = array($parameters[$name]);
            $parameters[$name][] = $value;
         }
         else
            $parameters[$name] = $value;
      }
      return $parameters;
   }

   // The normalised parameter string: encoded pairs sorted by name, then
   // by value, joined with "&".
   static function build_http_query($parameters)
   {
      $pairs = array();
      foreach (array_keys($parameters) as $name)
      {
         $value = $parameters[$name];
         $values = is_array($value) ? $value : array($value);
         foreach ($values as $one)
            $pairs[] = array(self::urlencode_rfc3986($name), self::urlencode_rfc3986($one));
      }
      usort($pairs, function ($a, $b)
      {
         $order = strcmp($a[0], $b[0]);
         return $order != 0 ? $order : strcmp($a[1], $b[1]);
      });
      $text = array();
      foreach ($pairs as $pair)
         $text[] = $pair[0] . '=' . $pair[1];
      return implode('&', $text);
   }
}

class OAuthSignatureMethod_HMAC_SHA1
{
   function get_name()
   {
      return 'HMAC-SHA1';
   }

   function build_signature($request, $consumer, $token)
   {
      $key = OAuthUtil::urlencode_rfc3986($consumer->secret) . '&' .
         OAuthUtil::urlencode_rfc3986($token ? $token->secret : '');
      return base64_encode(hash_hmac('sha1', $request->get_signature_base_string(), $key, true));
   }
}

class OAuthRequest
{
   public $method;
   public $url;
   public $parameters;

   function __construct($method, $url, $parameters = array())
   {
      $this->method = strtoupper($method);
      $this->url = $url;
      $query = parse_url($url, PHP_URL_QUERY);
      $this->parameters = array_merge(OAuthUtil::parse_parameters($query), $parameters);
   }

   static function from_consumer_and_token($consumer, $token, $method, $url, $parameters = array())
   {
      $defaults = array();
      $defaults['oauth_version'] = '1.0';
      $defaults['oauth_nonce'] = bin2hex(random_bytes(16));
      $defaults['oauth_timestamp'] = (string)time();
      $defaults['oauth_consumer_key'] = $consumer->key;
      if ($token)
         $defaults['oauth_token'] = $token->key;
      return new OAuthRequest($method, $url, array_merge($defaults, $parameters));
   }

   // The address without its query and fragment; scheme and host in lower
   // case, the port only when it is not the scheme's own.
   function get_normalized_url()
   {
      $parts = parse_url($this->url);
      $scheme = strtolower(isset($parts['scheme']) ? $parts['scheme'] : 'http');
      $host = strtolower(isset($parts['host']) ? $parts['host'] : '');
      $port = isset($parts['port']) ? (int)$parts['port'] : ($scheme == 'https' ? 443 : 80);
      $path = isset($parts['path']) ? $parts['path'] : '/';
      $default = ($scheme == 'https' && $port == 443) || ($scheme == 'http' && $port == 80);
      return $scheme . '://' . $host . ($default ? '' : ':' . $port) . $path;
   }

   function get_signable_parameters()
   {
      $parameters = $this->parameters;
      unset($parameters['oauth_signature']);
      return OAuthUtil::build_http_query($parameters);
   }

   function get_signature_base_string()
   {
      return implode('&', OAuthUtil::urlencode_rfc3986(array(
         $this->method, $this->get_normalized_url(), $this->get_signable_parameters())));
   }

   function sign_request($method, $consumer, $token)
   {
      $this->parameters['oauth_signature_method'] = $method->get_name();
      $this->parameters['oauth_signature'] = $method->build_signature($this, $consumer, $token);
   }

   // "Authorization: OAuth ..." with the protocol's parameters.
   function to_header()
   {
      $pairs = array();
      foreach (array_keys($this->parameters) as $name)
      {
         $value = $this->parameters[$name];
         if (substr($name, 0, 6) != 'oauth_' || is_array($value))
            continue;
         $pairs[] = OAuthUtil::urlencode_rfc3986($name) . '="' . OAuthUtil::urlencode_rfc3986($value) . '"';
      }
      return 'Authorization: OAuth ' . implode(', ', $pairs);
   }
}
?>
