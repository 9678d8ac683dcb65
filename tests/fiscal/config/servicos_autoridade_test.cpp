// The services files the program ships beside itself, judged against the authority's published
// tables (NF-e and NFC-e 4.00, CT-e 3.00, MDF-e 3.00, each state's authoriser, the NFC-e query
// pages): every address under its state or shared authoriser and environment, read by a reader
// of this test's own; every state sent on to its authoriser; and each state's address as the
// fiscal component finds it, following the redirections.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fiscal/cte/cte_componente.h"
#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/nfe/nfe_componente.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

using Linha = std::map<QString, QString>;

// Turns a tab-separated table into one map per row, keyed by the column names of the first line,
// so the tests do not depend on column order. A file that does not open fails the test but still
// returns an empty vector, because gtest's ASSERT macros need a function that returns void.
std::vector<Linha> tabela(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<Linha> r;
    // On an empty file value(0) gives an empty string, where linhas[0] would be out of range.
    const QStringList colunas = linhas.value(0).trimmed().split(QLatin1Char('\t'));
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        // Trimming removes a trailing carriage return, but also tabs at either end. A blank last
        // cell therefore vanishes and comes back as empty text through v.value(c), while the first
        // column has to be filled or the cells would shift left.
        const QStringList v = linhas[i].trimmed().split(QLatin1Char('\t'));
        Linha l;
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            l[colunas[c]] = v.value(c);
        }
        r.push_back(l);
    }
    return r;
}

// Sections and keys, both without regard to case (as the components read them).
using Ini = std::map<QString, std::map<QString, QString>>;

// Stores section and key names in capitals and leaves the values as the file writes them:
// "Usar=NFe_SVRS_P" under "[NFe_AC_P]" becomes ini["NFE_AC_P"]["USAR"] = "NFe_SVRS_P". A repeated
// section or key fails the test, because the map would otherwise let the later value replace the
// earlier one unnoticed.
Ini le_ini(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    Ini ini;
    QString secao;
    for (QString linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2).toUpper();
            EXPECT_EQ(ini.count(secao), 0u) << "section twice: " << secao.toStdString();
            // Creates the section even if no key follows, so that an empty one still counts as
            // present.
            ini[secao];
            continue;
        }
        // Without a "=" the index is -1, and with no name before it 0; both fail here. Cutting at
        // the first "=" leaves later ones, as in a query string, inside the value.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        EXPECT_GT(igual, 0) << linha.toStdString();
        const QString chave = linha.left(igual).toUpper();
        EXPECT_EQ(ini[secao].count(chave), 0u) << secao.toStdString() << " " << chave.toStdString();
        // Blanks right after the "=" stay in the value and would make it differ from the published
        // address. Keys ahead of the first header land under the empty section name, which the
        // check for unexpected sections then reports.
        ini[secao][chave] = linha.mid(igual + 1);
    }
    return ini;
}

// From the model code of the authorisers table to the document name that begins a section name.
// Lookups use at(), so a model not listed here throws and fails the test instead of being skipped.
const std::map<QString, QString> kModelos{{QStringLiteral("55"), QStringLiteral("NFe")},
                                          {QStringLiteral("65"), QStringLiteral("NFCe")},
                                          {QStringLiteral("57"), QStringLiteral("CTe")},
                                          {QStringLiteral("67"), QStringLiteral("CTeOS")},
                                          {QStringLiteral("58"), QStringLiteral("MDFe")}};

// Goes by prefix, so CTeOS shares the file of CTe. NFe, NFCe and any other name end up in the NF-e
// file.
QString arquivo_do_documento(const QString& documento) {
    return documento.startsWith(QLatin1String("CTe"))    ? QStringLiteral("ZxCTeServicos")
           : documento.startsWith(QLatin1String("MDFe")) ? QStringLiteral("ZxMDFeServicos")
                                                         : QStringLiteral("ZxNFeServicos");
}

// The components name the contingency authorisers "SVC-AN" and "SVC-RS".
QString secao(const QString& documento, const QString& autorizador, const QString& ambiente) {
    // The result is in capitals to match what le_ini stores: NFe, SVCRS and H give "NFE_SVC-RS_H".
    // A state works as the authoriser too, since "SP" passes through unchanged.
    const QString a = autorizador == QLatin1String("SVCAN")   ? QStringLiteral("SVC-AN")
                      : autorizador == QLatin1String("SVCRS") ? QStringLiteral("SVC-RS")
                                                              : autorizador;
    return (documento + QLatin1Char('_') + a + QLatin1Char('_') + ambiente).toUpper();
}

// The service as the components ask for it, where the tables name it otherwise.
QString servico_componente(const QString& documento, const QString& servico) {
    // The pair includes the document because the same table name may need changing for one
    // document and not for another. The new names keep their mixed case, as they are also handed
    // to the component; chave() puts them in capitals for the file lookup.
    static const std::map<std::pair<QString, QString>, QString> nomes{
        {{QStringLiteral("NFe"), QStringLiteral("RecepcaoEPEC")}, QStringLiteral("EventoEPEC")},
        {{QStringLiteral("NFCe"), QStringLiteral("RecepcaoEPEC")}, QStringLiteral("EventoEPEC")},
        {{QStringLiteral("NFCe"), QStringLiteral("CscNFCe")}, QStringLiteral("AdministrarCSCNFCe")},
        {{QStringLiteral("NFCe"), QStringLiteral("NfeConsultaQR")}, QStringLiteral("URL-QRCode")},
        {{QStringLiteral("CTe"), QStringLiteral("CteRecepcaoEvento")}, QStringLiteral("RecepcaoEvento")},
        {{QStringLiteral("CTe"), QStringLiteral("QRCode")}, QStringLiteral("URL-QRCode")},
        {{QStringLiteral("MDFe"), QStringLiteral("MDFeRecepcaoEvento")}, QStringLiteral("RecepcaoEvento")},
        {{QStringLiteral("MDFe"), QStringLiteral("MDFeConsulta")}, QStringLiteral("MDFeConsultaProtocolo")},
        {{QStringLiteral("MDFe"), QStringLiteral("MDFeDistribuicaoDFe")}, QStringLiteral("MDFeDistDFeInt")},
    };
    const auto it = nomes.find({documento, servico});
    return it == nomes.end() ? servico : it->second;
}

// The version of a table row as a key suffix ("200" of the QR code's version 2 is "2.00"); the
// CT-e's QR page is asked without version.
QString chave(const Linha& l) {
    const QString d = l.at(QStringLiteral("document"));
    const QString s = l.at(QStringLiteral("service"));
    QString v = l.at(QStringLiteral("version"));
    // Has to come before the general case below, which would add the version and look for a key
    // the file does not use.
    if (d == QLatin1String("CTe") && s == QLatin1String("QRCode")) {
        return QStringLiteral("URL-QRCODE");
    }
    if (s == QLatin1String("NfeConsultaQR")) {
        // An integer division: "200" gives 2, hence "2.00", and the finished key is
        // "URL-QRCODE_2.00".
        v = QStringLiteral("%1.00").arg(v.toInt() / 100);
    }
    return (servico_componente(d, s) + QLatin1Char('_') + v).toUpper();
}

// Loads the three services files and the three tables again for each test, so a test that adds
// entries to its maps by lookup does not affect the next one.
class ServicosAutoridadeTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps gtest from running the test body, so the tests need
    // ZX_SOURCE_DIR to name the source root with the tables under it.
    void SetUp() override {
        const QString fonte = qEnvironmentVariable("ZX_SOURCE_DIR");
        ASSERT_FALSE(fonte.isEmpty());
        tabelas_ = fonte + QStringLiteral("/authority/addresses");
        ASSERT_TRUE(QDir(tabelas_).exists()) << "the authority's tables are not at " << tabelas_.toStdString();
        enviados_ = fonte + QStringLiteral("/src/fiscal/config/servicos/");
        // These names are the keys of ini_ and must stay equal to what arquivo_do_documento
        // returns, or the at() lookups in the tests throw.
        for (const char* a : {"ZxNFeServicos", "ZxCTeServicos", "ZxMDFeServicos"}) {
            ini_[QString::fromLatin1(a)] = le_ini(enviados_ + QLatin1String(a) + QStringLiteral(".ini"));
        }
        enderecos_ = tabela(tabelas_ + QStringLiteral("/addresses.tsv"));
        autorizadores_ = tabela(tabelas_ + QStringLiteral("/authorisers.tsv"));
        consultas_ = tabela(tabelas_ + QStringLiteral("/nfce-query.tsv"));
    }
    // enviados_ ends in a slash and takes a file name directly; tabelas_ does not.
    QString tabelas_, enviados_;
    std::map<QString, Ini> ini_;
    // The columns used are document, authoriser, environment, service, version and url in
    // enderecos_; model, state and authoriser in autorizadores_; state, environment and url in
    // consultas_.
    std::vector<Linha> enderecos_, autorizadores_, consultas_;
};

// Compares in both directions. Each table row is looked up in the shipped file and its key noted
// in conferidas; afterwards every shipped key that was not noted must be one of the few
// exceptions.
TEST_F(ServicosAutoridadeTest, EveryPublishedAddressIsShippedUnderItsAuthoriserAndEnvironment) {
    // Without a minimum, an empty or cut-off table would let the loop below pass having compared
    // little or nothing.
    ASSERT_GT(enderecos_.size(), 500u);
    std::map<QString, std::set<QString>> conferidas;  // file: "SECTION/KEY"
    for (const Linha& l : enderecos_) {
        const QString d = l.at(QStringLiteral("document"));
        const QString s = secao(d, l.at(QStringLiteral("authoriser")), l.at(QStringLiteral("environment")));
        const QString a = arquivo_do_documento(d);
        const QString k = chave(l);
        SCOPED_TRACE((a + QLatin1Char(' ') + s + QLatin1Char(' ') + k).toStdString());
        const Ini& ini = ini_.at(a);
        // Fatal, because the at() calls that follow need the section and the key to exist. A wrong
        // address is only an EXPECT, so one run lists all of those it meets.
        ASSERT_EQ(ini.count(s), 1u);
        ASSERT_EQ(ini.at(s).count(k), 1u);
        EXPECT_EQ(ini.at(s).at(k), l.at(QStringLiteral("url")));
        conferidas[a].insert(s + QLatin1Char('/') + k);
    }
    for (const Linha& l : consultas_) {
        const QString s = secao(QStringLiteral("NFCe"), l.at(QStringLiteral("state")), l.at(QStringLiteral("environment")));
        SCOPED_TRACE(s.toStdString());
        // The lookups with [] add what is missing, so an absent section or key reads as an empty
        // address and fails the comparison instead of throwing. What is added stays in this test's
        // copy.
        auto& chaves = ini_.at(QStringLiteral("ZxNFeServicos"))[s];
        EXPECT_EQ(chaves[QStringLiteral("URL-CONSULTANFCE")], l.at(QStringLiteral("url")));
        conferidas[QStringLiteral("ZxNFeServicos")].insert(s + QStringLiteral("/URL-CONSULTANFCE"));
    }
    // Nothing else but the redirections, the QR page of the versions below the published one
    // (the same address) and the MDF-e's QR page, which its authoriser publishes on its portal.
    for (const auto& [arquivo, ini] : ini_) {
        for (const auto& [s, chaves] : ini) {
            for (const auto& [k, v] : chaves) {
                SCOPED_TRACE((arquivo + QLatin1Char(' ') + s + QLatin1Char(' ') + k).toStdString());
                // "Usar" entries are let through here because the next test judges where they
                // lead.
                if (conferidas[arquivo].count(s + QLatin1Char('/') + k) || k == QLatin1String("USAR")) {
                    continue;
                }
                // Any key still left has to be the QR page without a version; another name stops
                // the test.
                ASSERT_EQ(k, QStringLiteral("URL-QRCODE"));
                if (s.startsWith(QLatin1String("MDFE_"))) {
                    EXPECT_EQ(v, QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode"));
                } else {
                    // Gathers the addresses of the section's versioned QR keys. The list must hold
                    // exactly one, equal to the unversioned address: URL-QRCODE beside a
                    // URL-QRCODE_2.00 with the same value passes, while none, two, or a different
                    // address fails.
                    QStringList versoes;
                    for (const auto& [k2, v2] : chaves) {
                        if (k2.startsWith(QLatin1String("URL-QRCODE_"))) {
                            versoes << v2;
                        }
                    }
                    EXPECT_EQ(versoes, QStringList{v});
                }
            }
        }
    }
}

// Each state of each model: its own addresses when it authorises itself, else "Usar" naming
// its authoriser's section of the same environment; and no section that no table asks for.
TEST_F(ServicosAutoridadeTest, EveryStateIsSentOnToItsAuthoriser) {
    // The sections the authorisers table calls for, by file. They are collected while checking and
    // compared with the files at the end, which exposes a section left over in a file.
    std::map<QString, std::set<QString>> esperadas;
    for (const Linha& l : autorizadores_) {
        const QString modelo = kModelos.at(l.at(QStringLiteral("model")));
        const QString estado = l.at(QStringLiteral("state"));
        const QString autorizador = l.at(QStringLiteral("authoriser"));
        // The table has no environment column, so each row stands for two sections, production and
        // homologation.
        for (const QString& ambiente : {QStringLiteral("P"), QStringLiteral("H")}) {
            const QString s = secao(modelo, estado, ambiente);
            SCOPED_TRACE(s.toStdString());
            const Ini& ini = ini_.at(arquivo_do_documento(modelo));
            esperadas[arquivo_do_documento(modelo)].insert(s);
            ASSERT_EQ(ini.count(s), 1u);
            const auto& chaves = ini.at(s);
            // The CT-e OS is served at its authoriser's CT-e addresses.
            const QString destino = modelo == QLatin1String("CTeOS") ? secao(QStringLiteral("CTe"), autorizador, ambiente)
                                    : autorizador != estado         ? secao(modelo, autorizador, ambiente)
                                                                    : QString();
            // An empty destino means that the state authorises itself: its section must then hold
            // keys of its own and no redirection. A CT-e OS section never gets here, since it
            // redirects to the CT-e section even when state and authoriser are the same, as SP to
            // "CTE_SP_P".
            if (destino.isEmpty()) {
                EXPECT_EQ(chaves.count(QStringLiteral("USAR")), 0u);
                EXPECT_FALSE(chaves.empty());
            } else {
                ASSERT_EQ(chaves.count(QStringLiteral("USAR")), 1u);
                // le_ini leaves values in the case of the file, while destino is in capitals.
                EXPECT_EQ(chaves.at(QStringLiteral("USAR")).toUpper(), destino);
                // A redirection to a section the file lacks would leave the state without
                // addresses.
                EXPECT_EQ(ini.count(destino), 1u);
            }
        }
    }
    for (const auto& [arquivo, ini] : ini_) {
        for (const auto& [s, chaves] : ini) {
            EXPECT_EQ(esperadas[arquivo].count(s), 1u) << arquivo.toStdString() << " " << s.toStdString();
        }
    }
}

// As the component finds them: every service of every state's authoriser, in both environments,
// from the shipped file and through its redirections.
TEST_F(ServicosAutoridadeTest, TheComponentReachesEachStatesAuthoriserByStateAndEnvironment) {
    // The same three schema packages that the loop below assigns to the components.
    for (const char* pacote : {"nfe-PL_009_V4", "cte-3.00a", "mdfe-3.00"}) {
        ZX_EXIGE_SCHEMAS(pacote);
    }
    std::map<QString, std::map<QString, QString>> do_autorizador;  // "DOC_AUTH_ENV" -> key -> url
    for (const Linha& l : enderecos_) {
        if (l.at(QStringLiteral("service")) == QLatin1String("NfeConsultaQR")) {
            continue;  // the state's own page, not its authoriser's
        }
        // Service and version share one key, such as "RecepcaoEvento|3.00", which the loop below
        // splits again at the bar. The service already carries the component's name for it.
        do_autorizador[secao(l.at(QStringLiteral("document")), l.at(QStringLiteral("authoriser")),
                             l.at(QStringLiteral("environment")))]
                      [servico_componente(l.at(QStringLiteral("document")), l.at(QStringLiteral("service"))) +
                       QLatin1Char('|') + l.at(QStringLiteral("version"))] = l.at(QStringLiteral("url"));
    }
    int conferidos = 0;
    for (const Linha& l : autorizadores_) {
        const QString modelo = kModelos.at(l.at(QStringLiteral("model")));
        const QString estado = l.at(QStringLiteral("state"));
        // AN needs its own condition because it has two letters, like a state.
        if (estado.size() != 2 || estado == QLatin1String("AN")) {
            continue;  // the shared authorisers themselves
        }
        const QString arquivo = arquivo_do_documento(modelo);
        // A new component for each row, so no setting or loaded file carries over from one state
        // to the next. The three kinds are used through their common base TZxDFe.
        std::unique_ptr<TZxDFe> c;
        std::string pacote;
        if (arquivo == QLatin1String("ZxCTeServicos")) {
            c = std::make_unique<cte::TZxCTe>();
            pacote = "cte-3.00a";
        } else if (arquivo == QLatin1String("ZxMDFeServicos")) {
            c = std::make_unique<mdfe::TZxMDFe>();
            pacote = "mdfe-3.00";
        } else {
            c = std::make_unique<TZxNFe>();
            pacote = "nfe-PL_009_V4";
        }
        TZxDFe& componente = *c;
        componente.Configuracoes().Arquivos().DefineIniServicos((enviados_ + arquivo + QStringLiteral(".ini")).toStdString());
        componente.Configuracoes().Arquivos().DefinePathSchemas(test::pastaSchemas(pacote));
        // The addresses expected for a CT-e OS are those of the CT-e, yet the component is asked
        // below under "CTeOS", so the answer has to come through the redirection.
        const QString documento = modelo == QLatin1String("CTeOS") ? QStringLiteral("CTe") : modelo;
        for (const QString& ambiente : {QStringLiteral("P"), QStringLiteral("H")}) {
            // An authoriser without rows gives an empty map here and adds no checks; the minimum
            // count at the end limits how much can go missing that way.
            const auto& servicos = do_autorizador[secao(documento, l.at(QStringLiteral("authoriser")), ambiente)];
            for (const auto& [servico_versao, url] : servicos) {
                const QString servico = servico_versao.section(QLatin1Char('|'), 0, 0);
                const double versao = servico_versao.section(QLatin1Char('|'), 1).toDouble();
                // The CT-e's QR page is stored without a version and cannot be compared by this
                // versioned query.
                if (servico == QLatin1String("URL-QRCode")) {
                    continue;
                }
                SCOPED_TRACE((modelo + QLatin1Char(' ') + estado + QLatin1Char(' ') + ambiente + QLatin1Char(' ') +
                              servico_versao)
                                 .toStdString());
                // Asks by state and never names the authoriser, so a match shows that the section
                // and its "Usar" were resolved correctly.
                const std::string achado = componente.ObtemURLDoServico(
                    modelo.toStdString(), estado.toStdString(),
                    ambiente == QLatin1String("P") ? taProducao : taHomologacao, servico.toStdString(), versao);
                EXPECT_EQ(QString::fromStdString(achado), url);
                ++conferidos;
            }
        }
    }
    // Shows that the nested loops really compared addresses, since several conditions above skip
    // rows.
    EXPECT_GT(conferidos, 1000);
}

// What the build puts beside the program is what the repository ships.
TEST_F(ServicosAutoridadeTest, TheProgramsFolderHoldsTheShippedFiles) {
    // Opened without text mode, the files are compared byte for byte, line endings included. The
    // program's folder is that of the running test executable, and Qt needs an application object
    // to exist before it can tell it.
    for (const char* a : {"ZxNFeServicos.ini", "ZxCTeServicos.ini", "ZxMDFeServicos.ini"}) {
        QFile enviado(enviados_ + QLatin1String(a));
        QFile programa(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(a));
        ASSERT_TRUE(enviado.open(QIODevice::ReadOnly)) << a;
        ASSERT_TRUE(programa.open(QIODevice::ReadOnly)) << a;
        EXPECT_EQ(programa.readAll(), enviado.readAll()) << a;
    }
}

}  // namespace
}  // namespace zx::fiscal
