<?php
// A small client of the timeline service: requests signed with the
// application's and the account's OAuth keys, sent through cURL with the
// peer's certificate checked.

require_once('oauth.php');

class TwitterOAuth
{
   public $connecttimeout = 5;
   public $timeout = 20;
   public $http_code = 0;

   private $consumer;
   private $token;
   private $method;

   function __construct($consumer_key, $consumer_secret, $oauth_token = null, $oauth_token_secret = null)
   {
      $this->method = new OAuthSignatureMethod_HMAC_SHA1();
      $this->consumer = new OAuthConsumer($consumer_key, $consumer_secret);
      $this->token = ($oauth_token !== null && $oauth_token_secret !== null) ?
         new OAuthToken($oauth_token, $oauth_token_secret) : null;
   }

   // A signed GET of the address; the decoded JSON answer, or null when the
   // request failed or was refused.
   function get($url, $parameters = array())
   {
      $request = OAuthRequest::from_consumer_and_token($this->consumer, $this->token, 'GET', $url, $parameters);
      $request->sign_request($this->method, $this->consumer, $this->token);
      $address = $url;
      if (count($parameters) > 0)
         $address .= (strpos($url, '?') === false ? '?' : '&') . OAuthUtil::build_http_query($parameters);
      $curl = curl_init();
      curl_setopt($curl, CURLOPT_URL, $address);
      curl_setopt($curl, CURLOPT_HTTPHEADER, array($request->to_header(), 'Expect:'));
      curl_setopt($curl, CURLOPT_RETURNTRANSFER, true);
      curl_setopt($curl, CURLOPT_CONNECTTIMEOUT, $this->connecttimeout);
      curl_setopt($curl, CURLOPT_TIMEOUT, $this->timeout);
      curl_setopt($curl, CURLOPT_SSL_VERIFYPEER, true);
      curl_setopt($curl, CURLOPT_SSL_VERIFYHOST, 2);
      curl_setopt($curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
      curl_setopt($curl, CURLOPT_FOLLOWLOCATION, false);
      $body = curl_exec($curl);
      $this->http_code = (int)curl_getinfo($curl, CURLINFO_HTTP_CODE);
      curl_close($curl);
      if ($body === false || $this->http_code < 200 || $this->http_code >= 300)
         return null;
      return json_decode($body);
   }
}
?>
