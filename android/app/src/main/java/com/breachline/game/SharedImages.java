// Which image the activity may attach to a share: a file directly inside the folder the file provider
// serves (android/app/src/main/res/xml/shared_paths.xml), with an image type the receiving app can
// read. The path comes from the native side, so it is checked here after every link and ".." is
// resolved. Plain Java (no Android classes), so the desktop's JDK can test it.
package com.breachline.game;

import java.io.File;
import java.io.IOException;
import java.util.Locale;

final class SharedImages {
    /** The provider's folder under the app's internal storage (getFilesDir()): the engine's cache, "shared". */
    static final String FOLDER = "cache/shared";

    private SharedImages() {}

    /** The MIME type of an image file name (by its extension), or null when it is not an image we share. */
    static String mimeType(String name) {
        final String lower = name.toLowerCase(Locale.ROOT);
        if (lower.endsWith(".png")) return "image/png";
        if (lower.endsWith(".jpg") || lower.endsWith(".jpeg")) return "image/jpeg";
        return null;
    }

    /**
     * The image at the absolute `path` as a canonical file when it is a shareable image lying
     * directly in `folder` (links followed, so neither ".." nor a link can lead out of it); null for
     * anything else. A relative path would depend on the process's working folder, so it is refused.
     */
    static File accepted(File folder, String path) {
        if (path == null || !new File(path).isAbsolute()) return null;
        try {
            final File root = folder.getCanonicalFile();
            final File file = new File(path).getCanonicalFile();
            if (!root.equals(file.getParentFile()) || !file.isFile() || mimeType(file.getName()) == null) return null;
            return file;
        } catch (IOException | SecurityException e) {
            return null;
        }
    }
}
