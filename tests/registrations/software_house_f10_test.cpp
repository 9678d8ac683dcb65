// F10 pressed while the software house's CNPJ or CPF is still being typed: the number goes
// through the same check and formatting as when the field is left, and a refused one keeps the
// window on it with nothing saved and nothing typed lost.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

class SoftwareHouseF10Test : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        usa_senha_prevencao_tela = false;
        permite_gravar_tela = true;
        mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
    }
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        test::CadastroTest::TearDown();
    }
};

struct CasoCnpjF10 {
    const char* digitado;
    const char* gravado;
    const char* mensagem;  // empty: none
};

TEST_F(SoftwareHouseF10Test, F10InTheCnpjFieldChecksAndFormatsTheTypedNumber) {
    const CasoCnpjF10 casos[] = {
        {"11222333000181", "11.222.333/0001-81", ""},
        {"52998224725", "529.982.247-25", ""},
        {"11222333000182", "11.444.777/0001-61", "Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."},
        {"123", "11.444.777/0001-61", "Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."},
    };
    for (const CasoCnpjF10& c : casos) {
        SCOPED_TRACE(c.digitado);
        executa("UPDATE CAD_SOFTWARE_HOUSE SET CNPJ = '11.444.777/0001-61' WHERE CADASTRO = 1");
        auto j = abre(QStringLiteral("frmcad_software_house"));
        test::Driver d(j.get());
        executa("UPDATE CAD_SOFTWARE_HOUSE SET BAIRRO = 'CENTRO' WHERE CADASTRO = 1");
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("ZONA 7"));
        d.digita(QStringLiteral("edtcnpj"), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_F10);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(test::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        EXPECT_EQ(linhas(QStringLiteral("SELECT CNPJ FROM CAD_SOFTWARE_HOUSE WHERE CADASTRO = 1")),
                  QStringList{QString::fromLatin1(c.gravado)});
        const QStringList bairro =
            linhas(QStringLiteral("SELECT BAIRRO FROM CAD_SOFTWARE_HOUSE WHERE CADASTRO = 1"));
        if (mensagem.isEmpty()) {
            EXPECT_EQ(bairro, QStringList{QStringLiteral("ZONA 7")});
        } else {
            // Refused: the window stays on the number to be mended, the rest still to be saved.
            EXPECT_EQ(bairro, QStringList{QStringLiteral("CENTRO")});
            EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj"));
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_EQ(d.texto(QStringLiteral("edtbairro")), QStringLiteral("ZONA 7"));
        }
    }
}

}  // namespace
}  // namespace zx
