// Stand-in for the game's activity: only the static field the bridge reads before each call.
package com.rampdrive.game;

import android.app.Activity;

public class GameActivity extends Activity {
  public static Activity currentActivity;

  public GameActivity(String label) {
    super(label);
  }
}
