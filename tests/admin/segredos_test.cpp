// Every secret column of the current schema, found by its name and saved through the window that
// keeps it: the stored bytes never hold the clear value in any form, open to it with the
// installation's key and with no other; a value an older version stored reads and is sealed by
// the next save.

#include "common/segredos.h"
#include "admin/admin_teste.h"
#include "admin/configuracoes/catalogo_configuracoes.h"
#include "app/udm.h"
#include "common/envio_email.h"
#include "common/erros_banco.h"
#include "common/hash_registro.h"
#include "common/uglobal.h"
#include "platform/crypto/secret.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace zx {
namespace {

using test::Driver;
namespace cfg = admin::configuracoes;

// The parts of a column name that say it may keep a secret.
const char* const kPartesSegredo[] = {"SENHA", "PASSWORD", "TOKEN", "CHAVE", "PRIVATE_KEY"};

// Columns whose name matches but which keep no secret to seal ("TABLE.COLUMN" patterns).
struct Excecao {
    // Searched for in "TABLE.COLUMN" with no implied anchors: without ^ or $ it matches in any
    // table or at any position.
    const char* padrao;
    const char* motivo;
};
// A match takes the column out of the schema test, so each pattern should stay as narrow as its
// reason. For instance (EVENTO_)?CHAVE_ACESSO(_|$) excuses X.CHAVE_ACESSO and
// X.EVENTO_CHAVE_ACESSO_2, but not X.CHAVE_ACESSORIO, since ACESSO must be followed by an
// underscore or the end.
const Excecao kExcecoes[] = {
    {R"(^CAD_USUARIO_SISTEMA\.SENHA$)",
     "the user's password as a salted hash: checked, never opened"},
    {R"(\.(USA|UTILIZA|NAO_USA)_SENHA_)", "a switch saying whether a password is asked"},
    {R"(\.USUARIO_SENHA_PREVENCAO$)", "the code of the user who gave the prevention password"},
    {R"(\.(EVENTO_)?CHAVE_ACESSO(_|$))", "a fiscal document's access key, printed on the document"},
    {R"(PALAVRAS_CHAVE$)", "search keywords"},
    {R"(^CAD_FRENTE_CAIXA\.CAPPTA_CHAVE$)",
     "a till's own row, written outside this program (no window edits a till's settings); the "
     "card client opens it sealed or clear, and a till without one takes the company's key"},
};

// A new window needs a case in both salvaNovos and resalva and an entry in kTelas; otherwise its
// secrets are not saved and confereSelado finds no bytes for them.
enum class Tela { Configuracoes, ContaEmail, Parametros, Pessoa };

// The handled secrets: where each is typed, the row it lands in and its older stored form.
struct Segredo {
    // The table, column and row condition are joined into the SQL text as they stand, so they must
    // be fixed identifiers and conditions, not outside input.
    const char* tabela;
    // Also the key of the value maps, without the table name: two entries with the same column
    // name would share one value and hide a mix-up between them.
    const char* coluna;
    Tela tela;
    const char* controle;  // empty: the settings catalogue's control for the column
    // Serves twice: forma_antiga builds the older bytes from it, and abre_segredo receives it to
    // know how to read a value that is not sealed.
    FormaAntiga antiga;
    // Must select a single row: guardado reads the first match, while guarda updates every match.
    // The account and person conditions repeat what salvaNovos types into those windows, so the
    // two change together.
    const char* linha;
};
// Tests take entries 0 (EMAIL_SENHA) and 12 (SENHA_FTP) by position and assert their names, so a
// new entry goes at the end or those indexes must follow.
const Segredo kSegredos[] = {
    {"CAD_EMPRESA", "EMAIL_SENHA", Tela::Configuracoes, "", FormaAntiga::Marcada, "CADASTRO = 1"},
    {"CAD_EMPRESA", "PASSWORD_NFSE", Tela::Configuracoes, "", FormaAntiga::Claro, "CADASTRO = 1"},
    {"CAD_EMPRESA", "EMAIL_NFE_SENHA", Tela::Configuracoes, "", FormaAntiga::Claro, "CADASTRO = 1"},
    {"CAD_EMPRESA", "EMAIL_XML_SENHA", Tela::Configuracoes, "", FormaAntiga::Claro, "CADASTRO = 1"},
    {"CAD_EMPRESA", "EMAIL_NOTFIS_SENHA", Tela::Configuracoes, "", FormaAntiga::Claro,
     "CADASTRO = 1"},
    {"CAD_EMPRESA", "FTP_XML_SENHA", Tela::Configuracoes, "", FormaAntiga::Claro, "CADASTRO = 1"},
    {"CAD_EMPRESA", "FTP_PRODUTO_SENHA", Tela::Configuracoes, "", FormaAntiga::Claro,
     "CADASTRO = 1"},
    {"CAD_EMPRESA", "API_FORNECEDOR_TOKEN", Tela::Configuracoes, "", FormaAntiga::Claro,
     "CADASTRO = 1"},
    {"CAD_EMPRESA", "API_FORNECEDOR_PRIVATE_KEY", Tela::Configuracoes, "", FormaAntiga::Claro,
     "CADASTRO = 1"},
    {"CAD_EMPRESA", "SENHA_MYSQL_SITE", Tela::Configuracoes, "", FormaAntiga::Base64,
     "CADASTRO = 1"},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "SENHA", Tela::ContaEmail, "edtsenha",
     FormaAntiga::Transformada, "CONTA = 'vendas@loja.com.br'"},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "PROXY_SENHA", Tela::ContaEmail, "edtproxy_senha",
     FormaAntiga::Transformada, "CONTA = 'vendas@loja.com.br'"},
    {"PARAMETRO_SISTEMA", "SENHA_FTP", Tela::Parametros, "edtsenha_ftp",
     FormaAntiga::MarcadaOuBase64, "CADASTRO = 1"},
    {"CAD_PESSOA", "SENHA_BASE_REPRESENTACAO", Tela::Pessoa, "edtsenha_base_representacao",
     FormaAntiga::Transformada, "NOME = 'REPRESENTADA'"},
    {"CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", Tela::Configuracoes, "", FormaAntiga::Claro,
     "CADASTRO = 1"},
};

// Gives the same "TABLE.COLUMN" shape as the schema query, which lets the two lists be compared
// directly.
QString nome(const Segredo& s) {
    return QString::fromLatin1(s.tabela) + QLatin1Char('.') + QString::fromLatin1(s.coluna);
}

// A column absent from the settings catalogue yields an empty name instead of a null dereference,
// leaving the control lookup to report the column.
QString controle(const Segredo& s) {
    if (*s.controle) {
        return QString::fromLatin1(s.controle);
    }
    const cfg::Entrada* e = cfg::entrada(s.coluna);
    return e ? e->objeto : QString();
}

// The size is passed along so that a zero byte does not end the copy early.
QByteArray win1252(const QString& texto) {
    const std::string b = db::toWin1252(texto);
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// What an older version stored for the clear value, written here independently of the reader.
QByteArray forma_antiga(FormaAntiga f, const QString& claro) {
    // Worked out ahead of the switch because two forms share it: Transformada stores it raw,
    // Marcada stores its Base64 after an asterisk.
    const QByteArray transformada =
        criptografa_texto(QByteArrayLiteral("TRESKOLV"), win1252(claro));
    // The encodings differ on purpose of the form: the clear and transformed values start from
    // Windows-1252, where "é" is the byte E9, while the Base64 ones start from UTF-8, where it is
    // C3 A9. A test value without an accent would not tell them apart. MarcadaOuBase64 is written
    // here in its Base64 shape.
    switch (f) {
        case FormaAntiga::Claro:
            return win1252(claro);
        case FormaAntiga::Base64:
        case FormaAntiga::MarcadaOuBase64:
            return claro.toUtf8().toBase64();
        case FormaAntiga::Transformada:
            return transformada;
        case FormaAntiga::Marcada:
            return '*' + transformada.toBase64();
    }
    return {};
}

// Each test gets its own temporary folder for key files and a database prepared by the base
// fixture. Tests save through the real windows, then read or plant raw column bytes with direct
// SQL, so what a window shows and what is stored are checked separately.
class SegredosTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        // The key path is global state, so it is pointed into this test's folder before any window
        // can seal or open a secret.
        define_arquivo_chave_segredos(pasta_.filePath(QStringLiteral("UDF/segredos.chave")));
        // City 1 is the code salvaNovos types into the person window.
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', "
            "1058)");
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF_OBRIGATORIO_PESSOA = '1'");
        // The row was changed by direct SQL, so the open company query has to be read again to see
        // it.
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        // Reset because the path outlives the fixture and would otherwise point the next user of
        // it into a folder that is about to be removed.
        define_arquivo_chave_segredos({});
        test::ConfiguracoesEmpresaTest::TearDown();
    }

    // Returns the raw column bytes, with no opening or decoding. A missing row and a NULL both
    // come back empty, so callers that need a value must reject the empty array first.
    QByteArray guardado(const Segredo& s) {
        db::Statement st(
            banco(), std::string("SELECT ") + s.coluna + " FROM " + s.tabela + " WHERE " + s.linha);
        st.execute();
        QByteArray b;
        if (st.next() && !st.field(0).isNull()) {
            const std::string v = st.field(0).asBytes();
            b = QByteArray(v.data(), static_cast<qsizetype>(v.size()));
        }
        st.close();
        return b;
    }
    // Plants bytes behind the window's back. The row must already exist, since an UPDATE that
    // matches nothing passes silently; the value is bound as bytes because a transformed secret
    // need not be valid text.
    void guarda(const Segredo& s, const QByteArray& valor) {
        db::Statement st(banco(), std::string("UPDATE ") + s.tabela + " SET " + s.coluna +
                                      " = :V WHERE " + s.linha);
        st.param("V") = db::Value::bytes(valor.toStdString());
        st.execute();
    }

    // Types the values (by column) into the window's controls and saves; the values become what
    // the controls show (an upper-case edit changes them).
    void salvaNovos(Tela tela, std::map<std::string, QString>& valores) {
        // Fills every secret of this window. A failed ASSERT_NE leaves just the lambda, so the
        // caller still goes on to save the window and reports any message it shows.
        const auto digita = [&](Driver& d, bool configuracoes) {
            for (const Segredo& s : kSegredos) {
                if (s.tela != tela) {
                    continue;
                }
                auto* e = d.controle<QLineEdit>(controle(s));
                ASSERT_NE(e, nullptr) << s.coluna;
                if (configuracoes) {
                    test::preencheEdit(d, e, valores[s.coluna]);
                } else if (tela == Tela::Pessoa) {
                    e->setText(valores[s.coluna]);
                } else {
                    d.digita(e->objectName(), valores[s.coluna]);
                }
                // Read back because the entry may alter or cut what was typed: of 500 characters
                // offered to an entry limited to 100, the map keeps the 100 that can really be
                // saved. Later checks compare against this.
                valores[s.coluna] = e->text();
            }
        };
        switch (tela) {
            case Tela::Configuracoes: {
                auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
                // Declared after the window's owner, so the driver is destroyed first, while the
                // window still exists.
                Driver d(j.get());
                digita(d, true);
                d.clica(QStringLiteral("btngravar"));
                break;
            }
            case Tela::ContaEmail: {
                auto j = abreTelaAdmin(QStringLiteral("frmcad_email_configuracao_conta"));
                Driver d(j.get());
                d.digita(QStringLiteral("edtnome"), QStringLiteral("Vendas"));
                // This address is how the row is found again through the condition in kSegredos.
                d.digita(QStringLiteral("edtconta"), QStringLiteral("vendas@loja.com.br"));
                d.digita(QStringLiteral("edtservidor_saida"), QStringLiteral("smtp.loja.com.br"));
                d.digita(QStringLiteral("edtporta_saida"), QStringLiteral("587"));
                d.clica(QStringLiteral("cbusa_proxy"));
                d.digita(QStringLiteral("edtproxy_servidor"), QStringLiteral("10.0.0.1"));
                d.digita(QStringLiteral("edtproxy_usuario"), QStringLiteral("px"));
                d.digita(QStringLiteral("edtproxy_porta"), QStringLiteral("3128"));
                digita(d, false);
                // Typed after digita, when the map already holds what the password entry accepted;
                // the confirmation therefore agrees with it even if the entry cut the value.
                d.digita(QStringLiteral("edtconfirma_senha"), valores["SENHA"]);
                d.clica(QStringLiteral("btngravar"));
                break;
            }
            case Tela::Parametros: {
                auto j = abreTelaAdmin(QStringLiteral("frmparametro_sistema"));
                Driver d(j.get());
                digita(d, false);
                d.clica(QStringLiteral("btngravar"));
                break;
            }
            case Tela::Pessoa: {
                auto j = abreTelaAdmin(QStringLiteral("frmcad_pessoa"));
                Driver d(j.get());
                d.clica(QStringLiteral("cbtipo_fornecedor"));
                d.digita(QStringLiteral("edtnome"), QStringLiteral("REPRESENTADA"));
                d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
                d.foca(QStringLiteral("edtfone_01"));
                // Reading the messages also empties the list, so anything shown while the person's
                // data was being filled in does not count in the check after the save.
                test::mensagens();
                digita(d, false);
                d.clica(QStringLiteral("btngravar"));
                break;
            }
        }
        // A save that was refused or raised a warning would leave a message here.
        EXPECT_EQ(test::mensagens(), QStringList());
    }

    // Opens the window on the saved row: the controls must show the values in clear; then it
    // saves the row again without touching them.
    void resalva(Tela tela, const std::map<std::string, QString>& valores) {
        // Uses at(), which throws for a column missing from the map, so the map must cover every
        // secret of the window.
        const auto confere = [&](Driver& d) {
            for (const Segredo& s : kSegredos) {
                if (s.tela == tela) {
                    EXPECT_EQ(d.controle<QLineEdit>(controle(s))->text(), valores.at(s.coluna))
                        << s.coluna;
                }
            }
        };
        // Typing the code and moving the focus away brings up the row. The values are compared
        // before the edit button is pressed, so they come from loading the record; the save then
        // rewrites them untouched.
        const auto carrega = [&](Driver& d, const QString& codigo) {
            d.digita(QStringLiteral("edtcadastro"), codigo);
            d.foca(QStringLiteral("edtnome"));
            confere(d);
            d.clica(QStringLiteral("btnalterar"));
            d.clica(QStringLiteral("btngravar"));
        };
        switch (tela) {
            case Tela::Configuracoes:
            // These two windows show their row as soon as they open, so there is no code to type.
            case Tela::Parametros: {
                auto j = abreTelaAdmin(tela == Tela::Parametros
                                           ? QStringLiteral("frmparametro_sistema")
                                           : QStringLiteral("frmcad_empresa_configuracoes"));
                Driver d(j.get());
                confere(d);
                d.clica(QStringLiteral("btngravar"));
                break;
            }
            case Tela::ContaEmail: {
                auto j = abreTelaAdmin(QStringLiteral("frmcad_email_configuracao_conta"));
                Driver d(j.get());
                carrega(d,
                        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_EMAIL_CONFIGURACAO_CONTA"))
                            .value(0));
                break;
            }
            case Tela::Pessoa: {
                auto j = abreTelaAdmin(QStringLiteral("frmcad_pessoa"));
                Driver d(j.get());
                carrega(d,
                        linhas(QStringLiteral(
                                   "SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = 'REPRESENTADA'"))
                            .value(0));
                break;
            }
        }
        EXPECT_EQ(test::mensagens(), QStringList());
    }

    // The stored bytes hold the clear value in no form an older version used, are sealed and open
    // to it with this installation's key only.
    void confereSelado(const Segredo& s, const QString& claro) {
        SCOPED_TRACE(nome(s).toStdString());
        const QByteArray b = guardado(s);
        // Stops here on an empty value, which would pass the "does not contain" checks below
        // without proving anything.
        ASSERT_FALSE(b.isEmpty());
        // MarcadaOuBase64 is left out because forma_antiga gives it the same bytes as Base64.
        for (FormaAntiga f : {FormaAntiga::Claro, FormaAntiga::Base64, FormaAntiga::Transformada,
                              FormaAntiga::Marcada}) {
            EXPECT_FALSE(b.contains(forma_antiga(f, claro))) << b.toStdString();
        }
        // The Claro form above covers just the Windows-1252 bytes: "Sé1" is 53 E9 31 there but 53
        // C3 A9 31 in UTF-8, so a clear UTF-8 value needs its own search.
        EXPECT_FALSE(b.contains(claro.toUtf8())) << b.toStdString();
        EXPECT_TRUE(segredo_selado(QString::fromLatin1(b))) << b.toStdString();
        EXPECT_EQ(abre_segredo(b, s.antiga), claro);

        // Kept so the working key can be put back at the end; the callers check one secret after
        // another and the next one needs it.
        const QString chave = arquivo_chave_segredos();
        const QString ausente = pasta_.filePath(QStringLiteral("outra-estacao/segredos.chave"));
        define_arquivo_chave_segredos(ausente);
        // With no key file, opening must fail with the dedicated exception and name the path,
        // rather than return the sealed text or an empty string.
        try {
            const QString aberto = abre_segredo(b, s.antiga);
            ADD_FAILURE() << "opened without the key: " << aberto.toStdString();
        } catch (const SegredoSemChave& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(ausente)) << e.what();
        }
        // Reading must not create a key as a side effect: a fresh one could not open what is
        // already stored.
        EXPECT_FALSE(QFileInfo::exists(ausente)) << "a key was made where none was";
        const QString outra = pasta_.filePath(QStringLiteral("outra-instalacao.chave"));
        // Creates a real key file that differs from the first, so the failure expected next comes
        // from a wrong key and not from an absent one.
        crypto::readOrCreateKeyFile(outra.toStdString());
        define_arquivo_chave_segredos(outra);
        EXPECT_THROW(abre_segredo(b, s.antiga), std::runtime_error);
        define_arquivo_chave_segredos(chave);
    }

    QTemporaryDir pasta_;
};

constexpr Tela kTelas[] = {Tela::Configuracoes, Tela::ContaEmail, Tela::Parametros, Tela::Pessoa};

// Every column gets a different value, "Sé1-cl4ro#" for the first entry to "Sé15-cl4ro#" for the
// last, so a secret saved into another's column is noticed. The accent makes the encodings differ.
std::map<std::string, QString> valores_claros() {
    std::map<std::string, QString> v;
    int n = 0;
    for (const Segredo& s : kSegredos) {
        v[s.coluna] = QStringLiteral("Sé%1-cl4ro#").arg(++n);
    }
    return v;
}

TEST_F(SegredosTest, EverySecretColumnOfTheSchemaIsHandledOrExcusedByName) {
    QStringList partes;
    for (const char* p : kPartesSegredo) {
        // CONTAINING is Firebird's case-insensitive substring test; the name is trimmed because
        // the system tables may pad it with blanks.
        partes << QStringLiteral("TRIM(RF.RDB$FIELD_NAME) CONTAINING '%1'").arg(QLatin1String(p));
    }
    // System tables and views are left out: a view's column would repeat one already found in its
    // table.
    const QStringList colunas =
        linhas(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                              "FROM RDB$RELATION_FIELDS RF "
                              "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                              "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                              "AND (%1) ORDER BY 1")
                   .arg(partes.join(QStringLiteral(" OR "))));
    ASSERT_FALSE(colunas.isEmpty());
    QStringList sem_excecao;
    for (const QString& c : colunas) {
        bool excecao = false;
        for (const Excecao& e : kExcecoes) {
            // One matching pattern is enough, and a later pattern that fails does not undo it.
            excecao =
                excecao || QRegularExpression(QString::fromLatin1(e.padrao)).match(c).hasMatch();
        }
        if (!excecao) {
            sem_excecao << c;
        }
    }
    QStringList tratadas;
    for (const Segredo& s : kSegredos) {
        tratadas << nome(s);
    }
    // The query returns its names in order, so the handled ones are sorted too before the lists
    // are compared item by item.
    tratadas.sort();
    // Equality works both ways: a new secret column with no entry appears on the left alone, and
    // an entry whose column was dropped or excused appears on the right alone.
    EXPECT_EQ(sem_excecao, tratadas)
        << "a secret column not sealed by its window (or a stale entry)";
}

TEST_F(SegredosTest, EverySecretSavedThroughItsWindowIsSealedAndOpensOnlyWithTheKey) {
    std::map<std::string, QString> valores = valores_claros();
    // All windows save before anything is checked, so a window that spoiled a secret saved earlier
    // by another would be caught.
    for (Tela t : kTelas) {
        salvaNovos(t, valores);
    }
    for (const Segredo& s : kSegredos) {
        confereSelado(s, valores[s.coluna]);
    }
}

// The longest secret each entry takes, in characters of three UTF-8 bytes, fits its column
// sealed: nothing is cut, on a fresh installation as on an updated one (the same update step).
TEST_F(SegredosTest, TheLongestSecretEachEntryTakesIsStoredWhole) {
    // The filler is the euro sign: one byte in Windows-1252 but three in UTF-8, so 18 of them
    // already make 54 bytes to seal.
    std::map<std::string, QString> valores;
    for (const Segredo& s : kSegredos) {
        // The parameters window refuses more than 18; elsewhere the entry stops at its size.
        valores[s.coluna] = QString(s.tela == Tela::Parametros ? 18 : 500, QChar(0x20AC));
    }
    for (Tela t : kTelas) {
        salvaNovos(t, valores);
    }
    for (const Segredo& s : kSegredos) {
        SCOPED_TRACE(s.coluna);
        EXPECT_GE(valores[s.coluna].size(), 18);
        // Fewer than 500 shows that the entry really has a limit and that the value is the longest
        // it takes; getting all 500 back would leave the true maximum unknown.
        EXPECT_LT(valores[s.coluna].size(), 500);
        confereSelado(s, valores[s.coluna]);
    }
}

TEST_F(SegredosTest, AValueStoredInAnOlderFormShowsInClearAndIsSealedByTheNextSave) {
    std::map<std::string, QString> valores = valores_claros();
    // The windows create the rows first, since guarda can replace a secret but not insert its row.
    for (Tela t : kTelas) {
        salvaNovos(t, valores);
    }
    for (const Segredo& s : kSegredos) {
        guarda(s, forma_antiga(s.antiga, valores[s.coluna]));
    }
    // "*" begins a clear password too: only the mark followed by the transform's Base64 is one.
    const Segredo& email = kSegredos[0];
    ASSERT_STREQ(email.coluna, "EMAIL_SENHA");
    // Set after the loop so that it replaces the marked value just planted. The stored bytes
    // "*abc" start like the mark, but "abc" is not a transformed password in Base64, so the window
    // must show all four characters.
    valores["EMAIL_SENHA"] = QStringLiteral("*abc");
    guarda(email, "*abc");
    for (Tela t : kTelas) {
        SCOPED_TRACE(static_cast<int>(t));
        // A window that throws on an old value becomes a failure under its trace number, 0 for the
        // settings to 3 for the person, and the remaining windows are still tried.
        EXPECT_NO_THROW(resalva(t, valores));
    }
    for (const Segredo& s : kSegredos) {
        confereSelado(s, valores[s.coluna]);
    }
}

// A workstation without the installation's key: nothing is sealed under a key of its own, and
// the window says which file is missing; the row keeps what it had.
TEST_F(SegredosTest, AWorkstationWithoutTheKeyIsToldWhichFileAndNothingIsStored) {
    std::map<std::string, QString> valores = valores_claros();
    // Saved while the key is available, so the row holds a sealed value that could be lost later
    // in the test.
    salvaNovos(Tela::Parametros, valores);
    const Segredo& ftp = kSegredos[12];
    ASSERT_STREQ(ftp.coluna, "SENHA_FTP");
    const QByteArray antes = guardado(ftp);

    // A workstation reaching the database through a server never makes the key.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    // Removes the error handler on every way out of the test, including an early return from a
    // failed ASSERT, so it does not leak into other tests.
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    const QString servidor = diretorio_servidor;
    diretorio_servidor = QStringLiteral("//servidor/dados");
    const QString ausente = pasta_.filePath(QStringLiteral("estacao/segredos.chave"));
    define_arquivo_chave_segredos(ausente);
    // Each call takes the messages gathered since the last one, so it must directly follow the
    // step it judges. Exactly one is expected; the size is asserted first because the lines after
    // it index the list.
    const auto avisou = [&ausente](const char* quando) {
        SCOPED_TRACE(quando);
        const QStringList vistas = test::mensagens();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0].contains(ausente)) << vistas[0].toStdString();
        EXPECT_TRUE(vistas[0].contains(QStringLiteral("Copie esse arquivo")))
            << vistas[0].toStdString();
    };
    auto j = abreTelaAdmin(QStringLiteral("frmparametro_sistema"));
    Driver d(j.get());
    avisou("opening the row");
    // A secret that cannot be opened leaves the control empty, and its sealed text is not shown in
    // its place.
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha_ftp")), QString());
    d.digita(QStringLiteral("edtsenha_ftp"), QStringLiteral("nova-senha"));
    d.clica(QStringLiteral("btngravar"));
    // The server folder is global and is put back as soon as the save is over; the key path is
    // left to TearDown.
    diretorio_servidor = servidor;
    avisou("saving");
    EXPECT_FALSE(QFileInfo::exists(ausente));
    // Compared byte for byte: the failed save must neither clear the column, though the control
    // had opened empty, nor store the new password.
    EXPECT_EQ(guardado(ftp), antes);
}

}  // namespace
}  // namespace zx
