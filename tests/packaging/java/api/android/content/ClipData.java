// What the activity uses of the Android API, declared only (bodies throw, as the SDK's own
// compile-time jar does), so the desktop's JDK can type-check the activity without the Android SDK.
package android.content;

import android.net.Uri;

public class ClipData {
    public static ClipData newRawUri(CharSequence label, Uri uri) { throw new RuntimeException("stub"); }
}
