// What the activity uses of the Android API, declared only (bodies throw, as the SDK's own
// compile-time jar does), so the desktop's JDK can type-check the activity without the Android SDK.
package androidx.core.content;

import android.content.Context;
import android.net.Uri;

import java.io.File;

public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) { throw new RuntimeException("stub"); }
}
