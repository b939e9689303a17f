// Where a real web advert or analytics client plugs in. The game hands every call of its advert
// and analytics clients here as (call, [arguments]), the banner's place only when it changes;
// the placeholders are drawn by the game itself. This stand-in only records the calls. Replace
// the two functions to send them on.
window.updraftServices = {
  calls: [],
  ads(call, args) {
    this.calls.push({ service: "ads", call, args });
  },
  analytics(call, args) {
    this.calls.push({ service: "analytics", call, args });
  },
};
