// The product's configuration: name, version text and addresses of this product, filled into the
// application object when it is first used.
#pragma once

#include <QString>

class TMyApp;

// Fills `app` with this product's name, version and addresses and sets the message-box title.
void ConfigureProduct(TMyApp& app);
// The version text, computed once: the build's version with the tag of "origin.txt".
const QString& AppVersionText();
// The product's page on the maker's web site (no trailing separator).
QString ProductPageURL();
// The maker's support address, named where a user is asked to send something by e-mail.
QString SupportEmailAddress();
