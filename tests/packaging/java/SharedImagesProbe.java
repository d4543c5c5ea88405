// Runs the activity's image check on the desktop: prints, for each path after the folder, the MIME
// type the activity would attach the image with, or "refused". Depends on SharedImages only.
package com.breachline.game;

import java.io.File;

final class SharedImagesProbe {
    public static void main(String[] args) {
        final File folder = new File(args[0]);
        for (int i = 1; i < args.length; i++) {
            final File file = SharedImages.accepted(folder, args[i]);
            System.out.println(file == null ? "refused" : SharedImages.mimeType(file.getName()));
        }
    }
}
