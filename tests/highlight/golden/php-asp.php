<?php
$title = "Page";  // set the title
/* a block comment */
?>
<html>
<head><title><?php echo $title; ?></title></head>
<body>
<p class="<?php echo $cls; ?>">PHP inside a quoted value.</p>
<a href="view.php?id=<?= $id ?>">PHP short echo in a value.</a>
<% Dim x
x = "asp" %>
<p><%= x %> and <% Response.Write("more") %></p>
<input value="<%= Server.HTMLEncode(name) %>">
</body>
</html>
