// Stand-in of the plug-in's initializer with the game's signatures: records every call.
package com.brenvik;

import android.app.Activity;
import com.rampdrive.test.Calls;

public class AppInitializer {
  private static AppInitializer instance;
  private String statistics = "";

  public static AppInitializer getInstance(Activity activity) {
    Calls.record("AppInitializer.getInstance", activity);
    if ("AppInitializer".equals(Calls.noInstance)) {
      return null;
    }
    if (instance == null) {
      instance = new AppInitializer();
    }
    return instance;
  }

  public void SaveStatistics(String deviceUniqueIdentifier, String appId, int systemMemorySize,
      int processorCount, String processorType, int screenWidth, int screenHeight,
      float screenDpi, String graphicsDeviceName, String graphicsDeviceVendor,
      int graphicsMemorySize, int maxTextureSize) {
    Calls.record("SaveStatistics", deviceUniqueIdentifier, appId, systemMemorySize,
        processorCount, processorType, screenWidth, screenHeight, screenDpi, graphicsDeviceName,
        graphicsDeviceVendor, graphicsMemorySize, maxTextureSize);
    statistics = appId + ":" + processorType + ":\u00e7\ud83d\ude97";
  }

  public void CurrentLoadedScene(Activity activity, String scene, String loadedLevel,
      String unlockedLevels) {
    Calls.record("CurrentLoadedScene", activity, scene, loadedLevel, unlockedLevels);
  }

  public void SetHandler(Activity activity) {
    Calls.record("SetHandler", activity);
  }

  public String GetStatistics() {
    Calls.record("GetStatistics");
    return "GetStatistics-null".equals(Calls.noInstance) ? null : statistics;
  }

  public void TestSleep(Activity activity) {
    Calls.record("TestSleep", activity);
  }

  public void InfiniteLoop(Activity activity) {
    Calls.record("InfiniteLoop", activity);
  }

  public void DeadLock(Activity activity) {
    Calls.record("DeadLock", activity);
  }

  public void Crash(Activity activity) {
    Calls.record("Crash", activity);
  }

  public void CrashCatch(Activity activity) {
    Calls.record("CrashCatch", activity);
  }
}
