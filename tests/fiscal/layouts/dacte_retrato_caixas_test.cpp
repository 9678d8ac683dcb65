// The portrait DACTE's boxes read back from its PDF: the receipt stubs and their summary, the
// header's issuer lines and protocol box, the cargo, components and tax boxes, the issuer and
// tax-office boxes and the footer.
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using namespace cte;

std::unique_ptr<TCTe> CasoCaixas(const char* nome) {
    for (const cte::CasoCTe& c : cte::CasosCTe()) {
        if (QLatin1String(c.nome) == QLatin1String(nome)) {
            return c.monta();
        }
    }
    ADD_FAILURE() << "caso ausente: " << nome;
    return cte::CTeExemplo();
}

// Authorised (or with `cStat`), with its key and protocol, as a processed CT-e reads.
void AutorizaCaixas(TCTe& c, int cStat = 100) {
    const std::string chave =
        MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, c.ide.mod, c.ide.serie, c.ide.nCT,
                         static_cast<int>(c.ide.tpEmis) + 1, c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + chave;
    c.procCTe.cStat = cStat;
    c.procCTe.xMotivo = "Motivo do status";
    c.procCTe.nProt = cStat > 0 ? "135240000012345" : "";
    c.procCTe.dhRecbto = cStat > 0 ? CodificaDataHora(2024, 3, 15, 10, 21, 0) : TDateTime();
}

struct Impresso {
    QTemporaryDir dir;
    std::unique_ptr<TCTe> cte;
    TZxCTeDACTeRL dacte;
    QString pdf;
    QString texto;
};

// The DACTE of a sample CT-e, the CT-e and the component changed by `ajusta`.
std::unique_ptr<Impresso> ImprimeCaixas(const char* caso,
                                        const std::function<void(TCTe&, TZxCTeDACTeRL&)>& ajusta,
                                        int cStat = 100) {
    auto p = std::make_unique<Impresso>();
    p->cte = CasoCaixas(caso);
    AutorizaCaixas(*p->cte, cStat);
    ajusta(*p->cte, p->dacte);
    p->dacte.DefinePathPDF(p->dir.path());
    p->dacte.MostraStatus = false;
    p->dacte.ImprimirDACTEPDF(p->cte.get());
    p->pdf = p->dacte.ArquivoPDF();
    p->texto = pdfText(p->pdf).simplified();
    return p;
}

void ConfereCaixas(const QString& texto, const std::vector<const char*>& presentes,
                   const std::vector<const char*>& ausentes) {
    for (const char* t : presentes) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    for (const char* t : ausentes) {
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
}

const char* const kDeclaracao = "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO";

// The bottom stub carries the summary of the issuer, the emission, the taker and the amount to
// receive; the top stub never does, and the left position prints no stub at all.
TEST(DACTECanhoto, TheStubsSummaryNamesTheTakerAndTheAmountToReceive) {
    struct Caso {
        const char* nome;
        TPosRecibo posicao;
        bool resumo;
        void (*muda)(TCTe&);
        const char* tomador;  // nullptr: no summary line
        bool canhoto;
    };
    const Caso casos[] = {
        {"remetente", prRodape, true, [](TCTe& c) { c.ide.toma03.toma = tmRemetente; },
         "REMETENTE INDUSTRIA SA", true},
        {"expedidor", prRodape, true, [](TCTe& c) { c.ide.toma03.toma = tmExpedidor; },
         "EXPEDIDOR LTDA", true},
        {"recebedor", prRodape, true, [](TCTe& c) { c.ide.toma03.toma = tmRecebedor; },
         "RECEBEDOR", true},
        {"destinatário", prRodape, true, [](TCTe& c) { c.ide.toma03.toma = tmDestinatario; },
         "DESTINATARIO DA SILVA", true},
        {"outro tomador", prRodape, true,
         [](TCTe& c) {
             c.ide.toma03.toma = tmDestinatario;
             c.ide.toma4.xNome = "TOMADOR TERCEIRO LTDA";
         },
         "TOMADOR TERCEIRO LTDA", true},
        {"sem resumo", prRodape, false, [](TCTe&) {}, nullptr, true},
        {"canhoto no topo", prCabecalho, true, [](TCTe&) {}, nullptr, true},
        {"à esquerda", prEsquerda, true, [](TCTe&) {}, nullptr, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto p = ImprimeCaixas("rodoviario 3.00", [&](TCTe& c, TZxCTeDACTeRL& d) {
            c.exped.xNome = "EXPEDIDOR LTDA";
            c.receb.xNome = "RECEBEDOR";
            c.vPrest.vRec = Currency(1234.5);
            caso.muda(c);
            d.PosCanhoto = caso.posicao;
            d.ExibeResumoCanhoto = caso.resumo;
            // The amount follows the unit-value decimals.
            d.CasasDecimais().DefinevUnCom(3);
        });
        EXPECT_EQ(p->texto.contains(QString::fromLatin1(kDeclaracao)), caso.canhoto);
        if (caso.tomador == nullptr) {
            EXPECT_FALSE(p->texto.contains(QStringLiteral("EMIT: ")));
            continue;
        }
        const QString resumo = QStringLiteral("EMIT: TRANSPORTADORA ZENTORIX LTDA - EMISSÃO: ") +
                               FormataData(p->cte->ide.dhEmi) + QStringLiteral(" - TOMADOR: ") +
                               QString::fromUtf8(caso.tomador) +
                               QStringLiteral(" - VALOR A RECEBER: R$ 1.234,500");
        EXPECT_TRUE(p->texto.contains(resumo)) << p->texto.toStdString();
        // The bottom stub follows the issuer's boxes, under the sentence.
        EXPECT_GT(p->texto.indexOf(resumo),
                  p->texto.indexOf(QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E")));
        EXPECT_GT(p->texto.indexOf(resumo), p->texto.indexOf(QString::fromLatin1(kDeclaracao)));
    }
    // Annulment and substitute CT-e have no receipt to sign, at the top or at the foot; a
    // complement has one.
    struct Tipo {
        const char* amostra;
        bool canhoto;
    };
    for (const Tipo& t : {Tipo{"anulacao", false}, Tipo{"substituto refCteAnu", false},
                          Tipo{"complemento", true}}) {
        for (TPosRecibo posicao : {prCabecalho, prRodape}) {
            SCOPED_TRACE(std::string(t.amostra) + (posicao == prRodape ? " rodapé" : " topo"));
            auto p = ImprimeCaixas(t.amostra, [&](TCTe&, TZxCTeDACTeRL& d) {
                d.PosCanhoto = posicao;
                d.ExibeResumoCanhoto = true;
            });
            EXPECT_EQ(p->texto.contains(QString::fromLatin1(kDeclaracao)), t.canhoto);
            EXPECT_EQ(p->texto.contains(QStringLiteral("EMIT: ")), t.canhoto && posicao == prRodape);
        }
    }
}

// The header's issuer lines, its two version-dependent boxes and the protocol box, and the
// marks and footer they go with.
TEST(DACTECaixas, HeaderIssuerLinesProtocolBoxMarksAndFooter) {
    struct Caso {
        const char* nome;
        const char* amostra;
        int cStat;
        void (*muda)(TCTe&, TZxCTeDACTeRL&);
        std::vector<const char*> presentes, ausentes;
    };
    const Caso casos[] = {
        {"emitente sem número, com complemento, site e e-mail", "rodoviario 3.00", 100,
         [](TCTe& c, TZxCTeDACTeRL& d) {
             c.ide.indGlobalizado = iuzNao;
             c.emit.enderEmit.nro = "0";
             c.emit.enderEmit.xCpl = "SALA 12";
             d.Site = QStringLiteral("www.transportadora.com.br");
             d.Email = QStringLiteral("fiscal@transportadora.com.br");
         },
         {"AVENIDA PAULISTA SALA 12", "BELA VISTA", "CEP: 01310-100 - SAO PAULO - SP",
          "CNPJ: 11.222.333/0001-81", "INSCRIÇÃO ESTADUAL: 123.456.789.012",
          "TELEFONE: (11)3333-4444", "SITE: www.transportadora.com.br",
          "E-MAIL: fiscal@transportadora.com.br", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
          "135240000012345 15/03/2024 10:21:00", "no site da Sefaz NÃO Autorizadora", "Zentorix"},
         {"PAULISTA, 0", "DATA E HORA DA IMPRESSÃO", "CT-e CANCELADO", "NÃO ENVIADO"}},
        {"globalizado, hora da impressão, sem sistema nem usuário", "rodoviario 3.00", 100,
         [](TCTe& c, TZxCTeDACTeRL& d) {
             c.ide.indGlobalizado = iuzSim;
             c.infCTeNorm.infGlobalizado.xObs = "CONSOLIDADO DE CLIENTES DIVERSOS DO MES";
             d.ImprimirHoraSaida = true;
             d.Sistema.clear();
             d.Usuario.clear();
         },
         {"AVENIDA PAULISTA, 1500",
          "no site da Sefaz SIM CONSOLIDADO DE CLIENTES DIVERSOS DO MES Autorizadora",
          "DATA E HORA DA IMPRESSÃO: "},
         {"Zentorix", " - - "}},
        {"sistema e usuário", "rodoviario 3.00", 100,
         [](TCTe&, TZxCTeDACTeRL& d) {
             d.Sistema = QStringLiteral("SISTEMA X");
             d.Usuario = QStringLiteral("OPERADOR Y");
         },
         {"SISTEMA X - OPERADOR Y"},
         {}},
        {"layout 2.00: tomador e forma de pagamento", "rodoviario 2.00 lotacao", 100,
         [](TCTe&, TZxCTeDACTeRL&) {},
         {"TOMADOR DO SERVIÇO", "FORMA DE PAGAMENTO"},
         {"GLOBALIZADO"}},
        {"cancelado pela autoridade", "rodoviario 3.00", 101, [](TCTe&, TZxCTeDACTeRL&) {},
         {"PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "CT-e CANCELADO"},
         {"Motivo do status"}},
        {"nunca enviado", "rodoviario 3.00", 0, [](TCTe&, TZxCTeDACTeRL&) {},
         {"N. PROTOCOLO", "CT-E NÃO ENVIADO PARA SEFAZ",
          "Consulta de autenticidade no portal nacional do CT-e"},
         {"PROTOCOLO DE AUTORIZAÇÃO"}},
        {"rejeitado", "rodoviario 3.00", 204, [](TCTe&, TZxCTeDACTeRL& d) { d.Cancelada = true; },
         {"N. PROTOCOLO", "Motivo do status"},
         {"CT-e CANCELADO"}},
        // Contingency whose protocol came back: the authorisation, not the contingency data.
        {"FS-DA autorizado", "FS-DA", 100, [](TCTe&, TZxCTeDACTeRL&) {},
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "Consulta de autenticidade"},
         {"DADOS DO CT-E", "DACTE em Contingência"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto p = ImprimeCaixas(caso.amostra, caso.muda, caso.cStat);
        ConfereCaixas(p->texto, caso.presentes, caso.ausentes);
        EXPECT_EQ(pdfInfo(p->pdf, QStringLiteral("Title")),
                  QStringLiteral("DACTE - Conhecimento nº ") + FormataNumeroNF(p->cte->ide.nCT));
        EXPECT_TRUE(pdfInfo(p->pdf, QStringLiteral("Keywords"))
                        .endsWith(QStringLiteral("; CNPJ: ") +
                                  QString::fromStdString(p->cte->dest.CNPJCPF)));
    }
}

// Words of page 1 with that text, left to right.
std::vector<Palavra> TodasCaixas(const QString& pdf, const QString& texto) {
    std::vector<Palavra> r;
    for (const Palavra& w : Palavras(pdf, 1)) {
        if (w.texto == texto) {
            r.push_back(w);
        }
    }
    std::sort(r.begin(), r.end(), [](const Palavra& a, const Palavra& b) { return a.x0 < b.x0; });
    return r;
}

// A tonne of cargo prints in kilograms under its weight column; twelve components print in
// three columns, the thirteenth is left out.
TEST(DACTECaixas, CargoWeightsAndTheTwelveComponents) {
    auto p = ImprimeCaixas("rodoviario 3.00", [](TCTe& c, TZxCTeDACTeRL&) {
        auto& q = c.infCTeNorm.infCarga.infQ;
        q.Clear();
        auto& t = q.AdicionaNovo();
        t.cUnid = umcTON;
        t.tpMed = "peso bruto ";
        t.qCarga = Currency(2.5);
        auto& a = q.AdicionaNovo();
        a.cUnid = umcKG;
        a.tpMed = "PESO BC";
        a.qCarga = Currency(7.125);
        auto& v = q.AdicionaNovo();
        v.cUnid = umcUnidade;
        v.tpMed = "CAIXAS";
        v.qCarga = Currency(40);
        auto& comp = c.vPrest.Comp;
        comp.Clear();
        for (int i = 1; i <= 13; ++i) {
            auto& k = comp.AdicionaNovo();
            k.xNome = QStringLiteral("COMP%1").arg(i, 2, 10, QChar(u'0')).toStdString();
            k.vComp = Currency(i);
        }
    });
    ConfereCaixas(p->texto, {"2.500,0000", "7,1250", "CAIXAS", "40,0000 UND", "COMP12", "12,00"},
                  {"COMP13", "13,00", "2,5000"});
    // The weight columns, by their captions' first word.
    const std::vector<Palavra> pesos = TodasCaixas(p->pdf, QStringLiteral("PESO"));
    ASSERT_GE(pesos.size(), 3u);
    const Palavra cubagem = Acha(p->pdf, 1, QStringLiteral("CUBAGEM"));
    const Palavra bruto = Acha(p->pdf, 1, QStringLiteral("2.500,0000"));
    const Palavra base = Acha(p->pdf, 1, QStringLiteral("7,1250"));
    EXPECT_GT(bruto.x0, pesos[0].x0);
    EXPECT_LT(bruto.x1, pesos[1].x0);
    EXPECT_GT(base.x0, pesos[1].x0);
    EXPECT_LT(base.x1, pesos[2].x0);
    EXPECT_GT(Acha(p->pdf, 1, QStringLiteral("CAIXAS")).x0, cubagem.x1);
    // Components 1, 4, 7, 10 down the first column; 2, 5... the second; 3, 6... the third.
    const Palavra c1 = Acha(p->pdf, 1, QStringLiteral("COMP01"));
    const Palavra c2 = Acha(p->pdf, 1, QStringLiteral("COMP02"));
    const Palavra c3 = Acha(p->pdf, 1, QStringLiteral("COMP03"));
    const Palavra c4 = Acha(p->pdf, 1, QStringLiteral("COMP04"));
    const Palavra c10 = Acha(p->pdf, 1, QStringLiteral("COMP10"));
    EXPECT_NEAR(c4.x0, c1.x0, 0.5);
    EXPECT_NEAR(c10.x0, c1.x0, 0.5);
    EXPECT_GT(c4.y0, c1.y1 - 0.5);
    EXPECT_NEAR(c2.y0, c1.y0, 0.5);
    EXPECT_NEAR(c3.y0, c1.y0, 0.5);
    EXPECT_LT(c1.x1, c2.x0);
    EXPECT_LT(c2.x1, c3.x0);
}

// The tax boxes by ICMS group, read as the row of values under their captions.
TEST(DACTECaixas, TaxBoxesFollowTheIcmsGroup) {
    struct Caso {
        const char* amostra;
        const char* valores;  // base, rate, value, reduction, ST in the printed order
        const char* situacao;
    };
    const Caso casos[] = {
        {"rodoviario 3.00", "1.500,00 12,00 180,00", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
        {"ICMS20", "1.350,00 12,00 162,00 10,00", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
        // Retained ST: its base and rate, no own value, the retained amount as ST.
        {"ICMS60", "1.500,00 12,00 180,00", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
        {"ICMS90", "1.500,00 12,00 180,00 0,00", "90 - ICMS OUTROS"},
        {"ICMS45 41", "", "41 - ICMS NÃO TRIBUTADO"},
        {"ICMSOutraUF", "1.425,00 12,00 171,00 5,00", "90 - ICMS DEVIDO A UF DE ORIGEM"},
        {"ICMSSN", "", "90 - SIMPLES NACIONAL"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.amostra);
        auto p = ImprimeCaixas(caso.amostra, [](TCTe&, TZxCTeDACTeRL&) {});
        const QString depois =
            p->texto.mid(p->texto.indexOf(QStringLiteral("% RED.BC.CALC. ICMS ST")) + 22);
        const QString linha = depois.left(depois.indexOf(QStringLiteral("DOCUMENTOS ORIGINÁRIOS")))
                                  .trimmed();
        EXPECT_TRUE(linha.startsWith(QString::fromUtf8(caso.situacao))) << linha.toStdString();
        // The amounts alone, as they print left to right (the description may wrap among them).
        QStringList valores;
        static const QRegularExpression kValor(QStringLiteral("^[0-9.]+,[0-9]{2}$"));
        for (const QString& t : linha.split(u' ')) {
            if (kValor.match(t).hasMatch()) {
                valores << t;
            }
        }
        EXPECT_EQ(valores.join(u' '), QString::fromLatin1(caso.valores)) << linha.toStdString();
    }
}

// The issuer's and the tax office's boxes break their texts at "<BR>" (written either way) and
// at ";", as the observations do.
TEST(DACTECaixas, IssuerAndTaxOfficeBoxesBreakTheirLines) {
    auto p = ImprimeCaixas("rodoviario 3.00", [](TCTe& c, TZxCTeDACTeRL&) {
        c.compl_.xObs = "OBSUM<BR>OBSDOIS;OBSTRES";
        c.compl_.ObsCont.Clear();
        auto& o = c.compl_.ObsCont.AdicionaNovo();
        o.xCampo = "PEDIDO";
        o.xTexto = "PED-1<br>ROTA7&lt;BR&gt;DOCA3;PORTAO2";
        c.imp.infAdFisco = "FISCOA<BR>FISCOB";
        auto& f = c.compl_.ObsFisco.AdicionaNovo();
        f.xCampo = "REGIME";
        f.xTexto = "ESPECIAL;PROCESSO99";
    });
    ConfereCaixas(p->texto, {"USO EXCLUSIVO DO EMISSOR DO CT-E", "RESERVADO AO FISCO",
                             "PEDIDO: PED-1", "REGIME: ESPECIAL"},
                  {"<BR>", "<br>", "&lt;", ";"});
    // Each piece starts a line of its own, one under the other, at its box's left margin.
    const QStringList blocos[] = {
        {QStringLiteral("OBSUM"), QStringLiteral("OBSDOIS"), QStringLiteral("OBSTRES")},
        {QStringLiteral("PEDIDO:"), QStringLiteral("ROTA7"), QStringLiteral("DOCA3"),
         QStringLiteral("PORTAO2")},
        {QStringLiteral("FISCOA"), QStringLiteral("FISCOB"), QStringLiteral("REGIME:"),
         QStringLiteral("PROCESSO99")},
    };
    for (const QStringList& bloco : blocos) {
        const Palavra primeira = Acha(p->pdf, 1, bloco.front());
        double y = primeira.y0;
        for (qsizetype i = 1; i < bloco.size(); ++i) {
            SCOPED_TRACE(bloco[i].toStdString());
            const Palavra w = Acha(p->pdf, 1, bloco[i]);
            EXPECT_GT(w.y0, y + 2);
            EXPECT_NEAR(w.x0, primeira.x0, 0.5);
            y = w.y0;
        }
    }
    // The tax office's box stands right of the issuer's.
    EXPECT_GT(Acha(p->pdf, 1, QStringLiteral("FISCOA")).x0,
              Acha(p->pdf, 1, QStringLiteral("PORTAO2")).x1);
}

}  // namespace
}  // namespace zx::fiscal
