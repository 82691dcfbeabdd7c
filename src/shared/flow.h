// How a phase of a problem hands control back to the problem loop.
#pragma once

namespace kerlan {

enum class Flow {
  Go,      // the problem goes on with its next phase
  Finish,  // the run ends through FINISH (end of analysis)
  Return,  // RWMAIN returns at once: no end line, the files stay open
};

}  // namespace kerlan
