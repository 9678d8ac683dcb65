// The vehicle registration's save and deletion: the required fields in their order, the question
// for a missing ICMS base reduction naming the vehicle, and a deletion asked with plate and
// description that takes the vehicle's picture files along (or, answered No, nothing).

#include "finance/payables/fixture_pagar.h"

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Runs the vehicle window against the test database and a temporary picture folder. SetUp stores
// the make, model and cost centre a vehicle refers to and points diretorio_servidor at the folder;
// abre() creates and shows the window, which a Driver then fills in and clicks. Answers to the
// window's questions have to be queued in messages().answers before the click that raises them,
// and mensagens() is read after it. The tests then compare the stored rows and the files left on
// disk.
const QString kTela = QStringLiteral("frmcad_veiculo");

class GravacaoVeiculoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp only ends that function, so it is checked
        // here before any SQL runs on a fixture that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The order counts: the model refers to make 1. The cost centre uses UPDATE OR INSERT, so
        // it does not matter whether that row is already there.
        for (const char* sql : {
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'VOLKSWAGEN', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
                 "VALUES (1, 1, 'GOL', 1, '1')",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA') "
                 "MATCHING (EMPRESA, CADASTRO)",
             }) {
            executa(sql);
        }
        executa("CREATE SEQUENCE CAD_VEICULO_001");
        executa("ALTER SEQUENCE CAD_VEICULO_001 RESTART WITH 10");
        ASSERT_TRUE(pasta_.isValid());
        // The window looks for the picture files under this path, so the deletion works on the
        // temporary folder, which pasta_ removes when the fixture ends.
        diretorio_servidor = pasta_.path();
        direitos(kTela, true, true, true);
        mostra_botao_novo_consulta = false;
        mensagens();
    }
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }
    // foto("veiculo", 4) gives picture/veiculo4.jpg inside the temporary folder.
    QString foto(const QString& tipo, int codigo) const {
        return QDir(pasta_.path()).filePath(QStringLiteral("picture/%1%2.jpg").arg(tipo).arg(codigo));
    }
    QTemporaryDir pasta_;
};

TEST_F(GravacaoVeiculoTest, TheRequiredFieldsStopTheSaveInOrderAndAMissingReductionIsAskedByName) {
    const auto falta = [](const char* campo) {
        return QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(campo) +
               QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    };
    struct Passo {
        const char* campo;
        const char* controle;
        const char* texto;
    } const passos[] = {
        {"Descrição do Veículo", "edtdescricao", "caminhao baú"},
        {"Modelo do Veículo", "edtmodelo_veiculo", "1"},
        {"Centro de Custo", "edtcentro_custo", "1"},
    };
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
    // Each pass saves with one more field filled in: the refusal, the focus and the still empty
    // table are checked first, and only then is the field typed, so the next pass meets the next
    // entry. The array must therefore keep the window's own order of checks.
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.controle);
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m.front(), falta(p.campo));
        EXPECT_EQ(d.focado(), QString::fromLatin1(p.controle));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{"0"});
        d.digita(QString::fromLatin1(p.controle), QString::fromUtf8(p.texto));
    }
    // No base reduction: asked with the vehicle's description; Sim goes to the field.
    const QString pergunta = QStringLiteral(
        "Confirmação: Redução de Cálculo de Icms do Veículo não Informado. Desejas Informar ao Veículo CAMINHAO BAÚ ?");
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.focado(), QStringLiteral("edtreducao_calculo_icms"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{"0"});
    // Não saves it as it stands, under the code it showed.
    const QString codigo = d.texto(QStringLiteral("edtcadastro"));
    // The code shown is compared with the stored one, so it must be read before the save and must
    // not be empty.
    ASSERT_FALSE(codigo.isEmpty());
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    // "caminhao baú" and "ABC1D23" were typed in lower case and without a dash, and are stored as
    // "CAMINHAO BAÚ" and "ABC-1D23". STATUS and INATIVO were not typed at all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, CENTRO_CUSTO, STATUS, INATIVO "
                                    "FROM CAD_VEICULO")),
              QStringList{codigo + QStringLiteral("|CAMINHAO BAÚ|ABC-1D23|1|1|Estoque|1")});
}

TEST_F(GravacaoVeiculoTest, ADeletionIsAskedWithPlateAndDescriptionAndTakesThePictureFiles) {
    executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, CENTRO_CUSTO, "
            "REDUCAO_CALCULO_ICMS, STATUS, INATIVO) VALUES (1, 4, 'FURGAO', 'XYZ-9876', 1, 1, 10, 'Estoque', '1')");
    ASSERT_TRUE(QDir().mkpath(QDir(pasta_.path()).filePath(QStringLiteral("picture"))));
    for (const QString& tipo : {QStringLiteral("veiculo"), QStringLiteral("documento")}) {
        QFile f(foto(tipo, 4));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    const QString pergunta = QStringLiteral("Exclusão: Desejas Realmente Excluir o Veículo|XYZ-9876 - FURGAO ?");
    // No comes first: it must leave the row and both files in place for the Yes pass to delete.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
        // Leaving the code field loads the vehicle; the ASSERT below stops the test if the
        // deletion would act on an empty form.
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("FURGAO"));
        mensagens();
        messages().answers = {sim};
        d.clica(QStringLiteral("btnexcluir"));
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{sim ? "0" : "1"});
        EXPECT_EQ(QFile::exists(foto(QStringLiteral("veiculo"), 4)), !sim);
        EXPECT_EQ(QFile::exists(foto(QStringLiteral("documento"), 4)), !sim);
        // The window starts a new vehicle either way.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
        j->reject();
    }
}

}  // namespace
}  // namespace zx::test
