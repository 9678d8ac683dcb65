#pragma once
// What the own-XML import tests stand on: authorised NF-e files written by the program's own
// writer, signed with the test company's certificate and wrapped with a protocol, and the
// import window worked through its named controls.

#include "admin/admin_teste.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace zx::fiscal {
class TNFe;
namespace teste {
struct ComponenteTeste;
}
}  // namespace zx::fiscal

namespace zx::test {

// The signed example NF-e numbered `numero`, adjusted, written as `arquivo` (folders made);
// with `protocolo` wrapped as the authority returns it authorised. Its access key.
QString grava_xml_nfe(fiscal::teste::ComponenteTeste& gerador, const QString& arquivo, int numero,
                      const std::function<void(fiscal::TNFe&)>& ajusta = {}, bool protocolo = true);

// The import window, shown, its folder chosen (`pasta`, or cancelled when empty): the messages
// the listing gave (the dialog itself left out).
QStringList escolhe_pasta_importacao(QDialog& janela, const QString& pasta);
// Every line ticked through "Selecionar Todos" and "Importar" answered "Sim": the messages
// after the question.
QStringList importa_todos(QDialog& janela);
// The paths the window lists.
QStringList arquivos_listados(QDialog& janela);

}  // namespace zx::test
