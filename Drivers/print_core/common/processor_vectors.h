#pragma once
// The widest vector instructions this processor has, looked up once. The
// library and its tools are built for baseline x86-64; the loops that
// matter carry forms for wider vectors and choose among them at run time
// with this, rather than through the loader (multiversioned functions),
// whose resolvers run before a thread sanitizer has started and crash it.
namespace kv {

// Each level includes the ones before it.
enum class ProcessorVectors {
  Baseline,
  Avx2,
  Avx512,      // F, BW and VL
  Avx512Vbmi,  // and the byte permutes
};

ProcessorVectors WidestProcessorVectors();

}  // namespace kv
