// The reader's rules inside the normal content: the handling codes by version, every modal group
// present read whatever the modal says, the substitution's indicator and the complemented key
// by version.
#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_teste.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::regras_norm {
namespace {

using namespace teste;

class RegrasNormalLeituraCTe : public teste::FusoEmpresaTest {};

// An air group beside the road one: both records filled, and the handling codes of each
// version's list read as the same members.
TEST_F(RegrasNormalLeituraCTe, EveryModalGroupPresentIsReadAndHandlingCodesFollowTheVersion) {
    for (double versao : {3.0, 2.0}) {
        auto c = CTeExemplo();
        c->infCTe.versao = versao;
        c->infCTeNorm.rodo.dPrev = c->ide.dhEmi;
        const std::string um = versao >= 3.0 ? "01" : "1", nove = versao >= 3.0 ? "09" : "9";
        const std::string aereo = "<aereo><nMinu>123456789</nMinu><dPrevAereo>2024-03-20"
                                  "</dPrevAereo><natCarga><xDime>1X2X3</xDime><cInfManu>" + um +
                                  "</cInfManu><cInfManu>" + nove +
                                  "</cInfManu></natCarga></aereo>";
        const std::string x = Troca(Escrito(*c), "</rodo>", "</rodo>" + aereo);
        TCTe lido;
        LeDocumento(lido, x);
        EXPECT_EQ(lido.infCTeNorm.rodo.RNTRC, "12345678") << versao;
        EXPECT_EQ(lido.infCTeNorm.aereo.nMinu, 123456789) << versao;
        EXPECT_EQ(lido.infCTeNorm.aereo.natCarga.xDime, "1X2X3") << versao;
        ASSERT_EQ(lido.infCTeNorm.aereo.natCarga.cInfManu.Count(), 2u) << versao;
        EXPECT_EQ(lido.infCTeNorm.aereo.natCarga.cInfManu[0].cInfManu, imCertificadoAvsec);
        EXPECT_EQ(lido.infCTeNorm.aereo.natCarga.cInfManu[1].cInfManu, imAnimaisVivos);
    }
}

// The change-of-taker indicator is read only when written; the substitution's annulling key
// from 3.00 on.
TEST_F(RegrasNormalLeituraCTe, TheSubstitutionsIndicatorIsReadOnlyWhenWritten) {
    struct Caso {
        const char* indicador;  // nullptr: not written
        TdfeIndicadorUmZero esperado;
    };
    const Caso casos[] = {{nullptr, iuzNao}, {"0", iuzNao}, {"1", iuzSim}};
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        c->ide.tpCTe = tcSubstituto;
        c->infCTeNorm.infCteSub.chCte = ChaveCTeExemplo(3);
        c->infCTeNorm.infCteSub.refCteAnu = ChaveCTeExemplo(4);
        std::string x = Escrito(*c);
        if (k.indicador)
            x = Troca(x, "</infCteSub>",
                      std::string("<indAlteraToma>") + k.indicador + "</indAlteraToma></infCteSub>");
        TCTe novo;
        LeDocumento(novo, x);
        EXPECT_EQ(novo.infCTeNorm.infCteSub.indAlteraToma, k.esperado)
            << (k.indicador ? k.indicador : "(none)");
        EXPECT_EQ(novo.infCTeNorm.infCteSub.chCte, ChaveCTeExemplo(3));
        EXPECT_EQ(novo.infCTeNorm.infCteSub.refCteAnu, ChaveCTeExemplo(4));
    }
}

// The complemented CT-e's key: chave in 2.00, chCTe in 3.00, the same field.
TEST_F(RegrasNormalLeituraCTe, TheComplementedKeyIsReadFromTheTagOfItsVersion) {
    for (double versao : {3.0, 2.0}) {
        auto c = CTeExemplo();
        c->infCTe.versao = versao;
        c->infCTeNorm.rodo.dPrev = c->ide.dhEmi;
        c->ide.tpCTe = tcComplemento;
        c->infCteComp.chCTe = ChaveCTeExemplo(7);
        const std::string x = Escrito(*c);
        ASSERT_NE(x.find(versao >= 3.0 ? "<infCteComp><chCTe>" : "<infCteComp><chave>"),
                  std::string::npos);
        TCTe lido;
        LeDocumento(lido, x);
        EXPECT_EQ(lido.ide.tpCTe, tcComplemento);
        EXPECT_EQ(lido.infCteComp.chCTe, ChaveCTeExemplo(7)) << versao;
    }
}

}  // namespace
}  // namespace zx::fiscal::cte::regras_norm
