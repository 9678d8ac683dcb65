// The promotion's e-mail goes only with the leaflet the report library has just written: a file
// left from an earlier e-mail is never mailed in its place.
#include "app/udm.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Builds a small installation in a temporary folder, with the database, an ini file and a program
// folder, and then asks the promotion window to send its e-mail while an old PDF lies where the
// new leaflet would go. With no report library to be found, the window must ask, warn and stop
// before any message is composed. The folders and ZX_INI belong to the whole process, so SetUp
// keeps the previous folders and TearDown puts them back.
class FolhetoSemBibliotecaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("dados")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("temp")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("programa")));
        const QString banco_ = QString::fromStdString(dm->Firebird.params().database);
        // A link rather than a copy: the rows inserted through the test's connection are then also
        // those found under dados/DADOS.FDB.
        ASSERT_TRUE(QFile::link(banco_, dir_.filePath(QStringLiteral("dados/DADOS.FDB"))));
        QFile ini(dir_.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n")
                      .arg(dir_.filePath(QStringLiteral("dados")))
                      .toUtf8());
        // Closing writes out the buffered text, so the file is complete before ZX_INI points to
        // it.
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
        // Both folders are remembered before either is changed; the test itself later redirects
        // the program folder.
        servidor_ = diretorio_servidor;
        programa_ = diretorio_programa;
        diretorio_servidor = dir_.filePath(QStringLiteral("dados"));
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, "
                "PRECO_VENDA, PRECO_PROMOCAO) VALUES (1, 1, 'ARROZ TIPO 1 5KG', 'UN', '1', 24.9, 21.5)");
        executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO, TITULO, USA_PRECO_PROMOCAO, "
                "VALIDADE_DATA, VALIDADE_INICIO, VALIDADE_FIM, VALIDADE_ESTOQUE, LISTAR_ESTOQUE, "
                "OBSERVACAO) VALUES (1, 8, 'NATAL', 'SUPER OFERTAS', '1', '2', '2026-12-01', "
                "'2026-12-24', '2', '2', '')");
        executa("INSERT INTO MOV_IT_PROMOCAO_PRINCIPAIS (EMPRESA, NUMERO, SEQ, PRODUTO, "
                "VALOR_PROMOCAO) VALUES (1, 8, 1, 1, 19.9)");
    }
    void TearDown() override {
        diretorio_servidor = servidor_;
        diretorio_programa = programa_;
        qunsetenv("ZX_INI");
        test::CadastroTest::TearDown();
    }
    QTemporaryDir dir_;
    QString servidor_, programa_;
};

TEST_F(FolhetoSemBibliotecaTest, WithoutTheLibraryAnOlderLeafletIsNotMailed) {
    // The program's folder holds no report library.
    diretorio_programa = dir_.filePath(QStringLiteral("programa"));
    // The name carries the promotion's number, 8, the same code typed into the window below, so
    // this is the very file its e-mail would attach.
    const QString velho = dir_.filePath(QStringLiteral("temp/Promocao_8.pdf"));
    {
        QFile f(velho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 folheto de outra semana");
    }
    auto j = abre(QStringLiteral("frmmov_emissao_promocao"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("8"));
    d.foca(QStringLiteral("edtdescricao"));
    // Discards what was shown while the promotion loaded, so that the list read later holds just
    // the question and the warning.
    test::mensagens();
    test::messages().answers = {true};
    // No handlers are given because no window is expected; one that opened would be listed in
    // abertas.
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnenviar_email")); });
    EXPECT_EQ(abertas, QStringList()) << "no message is composed";
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2) << m.join('\n').toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Deseja realmente enviar um e-mail?"));
    EXPECT_EQ(m[1], QStringLiteral("Atenção: O Folheto da Promoção não foi Gerado. Verifique..."));
    EXPECT_FALSE(QFile::exists(velho)) << "the older leaflet is gone";
}

}  // namespace
}  // namespace zx
