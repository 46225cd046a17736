// Stand-in for the platform's activity class, so the bridge's signatures resolve on a desktop JVM.
package android.app;

public class Activity {
  public final String label;

  public Activity(String label) {
    this.label = label;
  }

  @Override
  public String toString() {
    return label;
  }
}
