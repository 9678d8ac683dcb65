// The DACTE component's choices around the forms: which CT-e an event prints with, and the PDF
// folder under the CT-e file settings.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using cte::TCTe;
using cte::TZxCTe;

// A sample CT-e numbered `numero`, with its key, authorised.
void NumeraLote(TCTe& c, int numero, int modelo = 57) {
    c.ide.mod = modelo;
    c.ide.nCT = numero;
    const std::string chave = MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, modelo, c.ide.serie, numero,
                                               1, c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + chave;
    c.procCTe.cStat = 100;
}

cte::TEventoCTeItem CancelamentoLote(const std::string& chave) {
    cte::TEventoCTeItem e;
    e.InfEvento.chCTe = chave;
    e.InfEvento.tpEvento = tevCancelamento;
    e.InfEvento.tpAmb = taProducao;
    e.InfEvento.nSeqEvento = 1;
    e.InfEvento.dhEvento = CodificaDataHora(2024, 3, 21, 10, 30, 0);
    e.InfEvento.Id = "ID" + e.InfEvento.ObtemTipoEventoTexto() + chave + "01";
    e.InfEvento.detEvento.nProt = "135240000012345";
    e.InfEvento.detEvento.xJust = "ERRO NA EMISSAO DO CONHECIMENTO";
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = "Evento registrado e vinculado a CT-e";
    e.RetInfEvento.nProt = "135240000099999";
    e.RetInfEvento.dhRegEvento = CodificaDataHora(2024, 3, 21, 10, 30, 5);
    return e;
}

// With no CT-e loaded every event prints with the CT-e handed to the call; with CT-e loaded an
// event prints with the one of its key, or alone, never with the CT-e handed to the call.
TEST(DACTELote, AnEventPrintsWithItsOwnCTeOrTheOneGivenWhenNoneIsLoaded) {
    struct Caso {
        const char* nome;
        bool carrega;          // CT-e 777 loaded in the component
        bool chaveDoCarregado; // the event is of the loaded CT-e's key
        const char* numero;    // the CT-e number the printout shows, or none
    };
    const Caso casos[] = {
        {"nada carregado: o dado", false, false, "000.000.888"},
        {"carregado e da chave", true, true, "000.000.777"},
        {"carregado, outra chave: sem CT-e", true, false, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        TZxCTe componente;
        TZxCTeDACTeRL dacte;
        dacte.DefineZxCTE(&componente);
        dacte.DefinePathPDF(dir.path());
        dacte.MostraStatus = false;
        auto dado = cte::CTeExemplo();
        NumeraLote(*dado, 888);
        std::string chave = SoDigitos(dado->infCTe.Id);
        if (caso.carrega) {
            TCTe& carregado = componente.Conhecimentos.Adiciona().CTe;
            carregado = std::move(*cte::CTeExemplo());
            NumeraLote(carregado, 777);
            chave = caso.chaveDoCarregado ? SoDigitos(carregado.infCTe.Id) : std::string(44, '3');
        }
        componente.EventoCTe().Evento = {CancelamentoLote(chave)};
        dacte.ImprimirEVENTOPDF(dado.get());
        const QString pdf = dacte.ArquivoPDF();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        const QString texto = pdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("CANCELAMENTO")));
        EXPECT_EQ(texto.contains(QStringLiteral("000.000.888")),
                  caso.numero != nullptr && QLatin1String(caso.numero) == QLatin1String("000.000.888"));
        EXPECT_EQ(texto.contains(QStringLiteral("000.000.777")),
                  caso.numero != nullptr && QLatin1String(caso.numero) == QLatin1String("000.000.777"));
        EXPECT_EQ(texto.contains(QStringLiteral("TOMADOR DO SERVIÇO")), caso.numero != nullptr);
    }
}

// Under the path separator the PDF goes into the CT-e file folders of the first loaded CT-e:
// its issuer, its emission month (or today's) and its model's literal; with no CT-e loaded, the
// folder itself.
TEST(DACTELote, ThePdfFolderFollowsTheCTeFileSettingsOfTheFirstLoadedCTe) {
    struct Caso {
        const char* nome;
        bool carrega;
        int modelo;
        bool dataEmissao;
        bool literal;
        QString (*sub)();  // the expected sub-folder under the base
    };
    const Caso casos[] = {
        {"nada carregado", false, 57, true, true, [] { return QString(); }},
        {"CT-e, mês da emissão", true, 57, true, true,
         [] { return QStringLiteral("11222333000181/202403/CTe"); }},
        {"CT-e OS", true, 67, true, true,
         [] { return QStringLiteral("11222333000181/202403/CTeOS"); }},
        {"sem literal, mês de hoje", true, 57, false, false,
         [] {
             return QStringLiteral("11222333000181/") +
                    QDate::currentDate().toString(QStringLiteral("yyyyMM"));
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        TZxCTe componente;
        TZxCTeDACTeRL dacte;
        dacte.DefineZxCTE(&componente);
        dacte.DefinePathPDF(dir.path());
        dacte.MostraStatus = false;
        dacte.UsaSeparadorPathPDF = true;
        auto& arquivos = componente.Configuracoes().Arquivos();
        arquivos.SepararPorCNPJ = true;
        arquivos.DefineSepararPorMes(true);
        arquivos.AdicionarLiteral = caso.literal;
        arquivos.EmissaoPathCTe = caso.dataEmissao;
        std::unique_ptr<TCTe> solto;
        const TCTe* impresso = nullptr;
        if (caso.carrega) {
            TCTe& c = componente.Conhecimentos.Adiciona().CTe;
            c = std::move(caso.modelo == 67 ? *cte::CTeOSExemplo() : *cte::CTeExemplo());
            NumeraLote(c, 321, caso.modelo);
            impresso = &c;
        } else {
            solto = cte::CTeExemplo();
            NumeraLote(*solto, 321);
            impresso = solto.get();
        }
        const QString sub = caso.sub();
        const QString pasta = QDir::cleanPath(dir.path() + u'/' + sub) + u'/';
        EXPECT_EQ(dacte.PathPDF(), pasta);
        dacte.ImprimirDACTEPDF(impresso);
        EXPECT_EQ(dacte.ArquivoPDF(),
                  pasta + QString::fromStdString(SoDigitos(impresso->infCTe.Id)) +
                      QStringLiteral("-cte.pdf"));
        EXPECT_TRUE(QFileInfo::exists(dacte.ArquivoPDF()));
    }
}

}  // namespace
}  // namespace zx::fiscal
