// What the activity uses of the Android API, declared only (bodies throw, as the SDK's own
// compile-time jar does), so the desktop's JDK can type-check the activity without the Android SDK.
package android.app;

import android.content.Context;
import android.content.Intent;

public class Activity extends Context {
    public final void runOnUiThread(Runnable action) { throw new RuntimeException("stub"); }
    public void startActivity(Intent intent) { throw new RuntimeException("stub"); }
}
