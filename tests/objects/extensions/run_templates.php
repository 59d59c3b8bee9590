<?php
// Reads a JSON list of pages on stdin, runs each as PHP runs a page (the
// text outside its blocks written as it stands) and writes a JSON list of
// what each wrote; a page that fails writes "PHP ERROR:" and the message.
$docs = json_decode(stream_get_contents(STDIN));
$out = [];
foreach ($docs as $doc) {
    ob_start();
    try {
        eval('?>' . $doc);
    } catch (Throwable $e) {
        echo "\nPHP ERROR: " . $e->getMessage();
    }
    $out[] = ob_get_clean();
}
echo json_encode($out, JSON_INVALID_UTF8_SUBSTITUTE);
