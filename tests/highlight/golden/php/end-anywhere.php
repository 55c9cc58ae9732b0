<?php // a line comment ends at the closing tag ?>
<p>Markup after the tag: <b>bold</b></p>
<?php # so does a hash comment ?> <i>italic</i>
<?php
echo "?> inside a string does not end the code";
$x = '?>';  // nor in single quotes
/* nor in a block comment ?> */
// Grüße, 世界 ?>
<p>Back in markup.</p>
