// The person window's Enter jumps between pages that the other walk tests leave out: the spouse,
// supplier, carrier, delivery address, employee and the two lists that lead a customer to
// "Proximidades".

#include "app/udm.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx::pessoa_teclas_saltos_teste {

using test::Driver;

class PessoaSaltosTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("UPDATE CAD_EMPRESA SET UTILIZA_CONTRATO_MANUTENCAO = '1', UTILIZA_CARTAO_FIDELIDADE = '1', "
                "GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', IE_RG_OBRIGATORIO_PESSOA = '1'");
        dm->qryempresa.refresh();
    }
    static QString enterEm(Driver& d, const char* nome) {
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        d.foca(QLatin1String(nome));
        d.tecla(Qt::Key_Return);
        return d.focado();
    }
    // A person complete enough to enter its lists.
    static void preencheMinimo(Driver& d) {
        const char* const campos[][2] = {{"edtnome", "FULANO"}, {"edtendereco", "RUA"}, {"edtnumero_endereco", "1"},
                                         {"edtbairro", "CENTRO"}, {"edtcidade", "1"}};
        for (const auto& [campo, valor] : campos) {
            d.digita(QLatin1String(campo), QLatin1String(valor));
        }
    }
    static void fecha(QDialog* j) {
        test::messages().answers.push_back(true);
        j->reject();
        test::messages().answers.clear();
        test::mensagens();
    }
};

TEST_F(PessoaSaltosTest, EachRolesLastBoxJumpsToItsPage) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    for (const char* p : {"cbtipo_cliente", "cbtipo_fornecedor", "cbtipo_transportadora", "cbtipo_convenio"}) {
        d.clica(QLatin1String(p));
    }
    // Entering a list grid checks the person first: a complete one stays there.
    preencheMinimo(d);
    const struct {
        const char* de;
        const char* para;
    } saltos[] = {
        {"edtcli_renda_mensal_conjuge", "edtcli_limite_debito_crediario"},
        {"edtfor_matriz", "edtfor_transportadora"},
        {"cbtra_enviar_comunicado_nfe", "dbgprazos"},
        {"edtcli_ie_local_entrega", "btngravar"},
        {"edtcli_proximidade", "edtcli_data_cadastro"},
        {"cbcon_liberacao_financeiro", "edtcli_proximidade"},
        {"cbenquadramento_tributario", "edtcli_proximidade"},
    };
    for (const auto& s : saltos) {
        EXPECT_EQ(enterEm(d, s.de), QLatin1String(s.para)) << s.de;
    }
    // The employee role last: its own required boxes would hold the grids above.
    d.clica(QStringLiteral("cbtipo_funcionario"));
    EXPECT_EQ(enterEm(d, "cbfun_inativo"), QStringLiteral("btngravar"));
    fecha(j.get());
}

// Without the customer role the two lists walk on as any other box.
TEST_F(PessoaSaltosTest, TheListsOfANonCustomerWalkOn) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    d.clica(QStringLiteral("cbtipo_convenio"));
    for (const char* de : {"cbenquadramento_tributario", "cbcon_liberacao_financeiro"}) {
        const QString para = enterEm(d, de);
        EXPECT_NE(para, QStringLiteral("edtcli_proximidade")) << de;
        EXPECT_NE(para, QLatin1String(de)) << de;
    }
    fecha(j.get());
}

}  // namespace zx::pessoa_teclas_saltos_teste
