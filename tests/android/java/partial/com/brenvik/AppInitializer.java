// An older plug-in: no GetStatistics, SetHandler without the activity, no preferences class.
package com.brenvik;

import android.app.Activity;
import com.rampdrive.test.Calls;

public class AppInitializer {
  public static AppInitializer getInstance(Activity activity) {
    Calls.record("AppInitializer.getInstance", activity);
    return new AppInitializer();
  }

  public void SaveStatistics(String deviceUniqueIdentifier, String appId, int systemMemorySize,
      int processorCount, String processorType, int screenWidth, int screenHeight,
      float screenDpi, String graphicsDeviceName, String graphicsDeviceVendor,
      int graphicsMemorySize, int maxTextureSize) {
    Calls.record("SaveStatistics", deviceUniqueIdentifier, appId);
  }

  public void CurrentLoadedScene(Activity activity, String scene, String loadedLevel,
      String unlockedLevels) {
    Calls.record("CurrentLoadedScene", activity, scene, loadedLevel, unlockedLevels);
  }

  public void SetHandler() {
    Calls.record("SetHandler");
  }
}
