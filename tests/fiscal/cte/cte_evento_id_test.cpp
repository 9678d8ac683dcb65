// The CT-e event's Id: its code, the key and the sequence in two digits at least, never cut.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"

namespace zx::fiscal::cte {

TEST(EventoCTeId, TheSequenceTakesTwoDigitsAtLeastAndIsNeverCut) {
    struct Caso {
        int seq;
        const char* fim;
    };
    const std::string chave = ChaveCTeExemplo(1);
    for (const Caso c : {Caso{1, "01"}, Caso{10, "10"}, Caso{100, "100"}}) {
        SCOPED_TRACE(c.seq);
        TEventoCTe lote;
        TInfEventoCTe& e = lote.Evento.emplace_back().InfEvento;
        e.tpEvento = tevCancelamento;
        e.chCTe = chave;
        e.CNPJ = "11222333000181";
        e.nSeqEvento = c.seq;
        e.dhEvento = CodificaDataHora(2019, 5, 8, 10, 0, 0);
        e.detEvento.xJust = "Servico nao prestado ao cliente";
        lote.GeraXML();
        EXPECT_EQ(e.Id, "ID110111" + chave + c.fim);
        EXPECT_NE(lote.Gerador.ArquivoFormatoXML.find("<infEvento Id=\"" + e.Id + "\">"),
                  std::string::npos);
    }
}

}  // namespace zx::fiscal::cte
