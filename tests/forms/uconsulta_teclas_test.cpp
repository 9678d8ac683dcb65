// The input prompt's separators come only with a key that types something: Tab, Shift, arrows
// and function keys leave the text as typed.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QTest>

namespace zx {
namespace {

TEST(TfrmConsultaTeclasTest, AKeyThatTypesNothingInsertsNoSeparator) {
    struct Tipo {
        const char* tipo;
        const char* digitado;  // the text's length is where the kind puts its separator
    } tipos[] = {
        {"placa", "ABC"},        {"plano contas", "01"},       {"natureza operacao", "5"},
        {"lista servico", "01"}, {"estrutura produto", "901"}, {"ftDate", "12"},
    };
    struct Tecla {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
    } teclas[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Shift", Qt::Key_Shift, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"F2", Qt::Key_F2, Qt::NoModifier},
    };
    for (const Tipo& t : tipos) {
        for (const Tecla& k : teclas) {
            SCOPED_TRACE(std::string(t.tipo) + " " + k.nome);
            tipo_campo_consulta = QString::fromLatin1(t.tipo);
            tamanho_campo_consulta = 0;
            titulo_campo_consulta = QStringLiteral("Campo");
            texto_retorno.clear();
            TfrmConsulta prompt;
            test::Driver d(&prompt);
            d.digita(QStringLiteral("edtprocura"), QString::fromLatin1(t.digitado));
            d.tecla(k.tecla, k.mods);
            EXPECT_EQ(d.texto(QStringLiteral("edtprocura")), QString::fromLatin1(t.digitado));
            if (QLatin1String(t.tipo) == QLatin1String("ftDate")) {
                d.tecla(Qt::Key_Escape);
                continue;
            }
            // OK answers what was typed, nothing more.
            d.clica(QStringLiteral("btnok"));
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_FALSE(prompt.isVisible());
            EXPECT_EQ(texto_retorno, QString::fromLatin1(t.digitado));
        }
    }
}

// Typing on after the key still gets the separator where the kind puts it.
TEST(TfrmConsultaTeclasTest, TheSeparatorStillComesWithTheNextTypedKey) {
    tipo_campo_consulta = QStringLiteral("placa");
    tamanho_campo_consulta = 8;
    titulo_campo_consulta = QStringLiteral("Placa do Veículo");
    texto_retorno.clear();
    TfrmConsulta prompt;
    test::Driver d(&prompt);
    d.digita(QStringLiteral("edtprocura"), QStringLiteral("abc"));
    d.tecla(Qt::Key_Tab);
    d.foca(QStringLiteral("edtprocura"));
    auto* edit = prompt.findChild<QWidget*>(QStringLiteral("edtprocura"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("1d23"));
    EXPECT_EQ(d.texto(QStringLiteral("edtprocura")), QStringLiteral("ABC-1D23"));
    d.clica(QStringLiteral("btnok"));
    EXPECT_EQ(texto_retorno, QStringLiteral("ABC-1D23"));
}

}  // namespace
}  // namespace zx
