#pragma once
// What the main window's side panels show: the user's favourite screens and pending reminders.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;

namespace zx {
namespace db {
class Connection;
}

struct TelaFavorita {
    int tela = 0;
    QString nome_tela;      // CAD_TELA_SISTEMA.NOME (frmcad_banco)
    QString nome_exibicao;  // the button's caption
};

// The user's favourites marked "Sim" whose screen the user may still consult, by ORDEM and
// then NOME_EXIBICAO descending. Empty when the database has no favourites table yet.
std::vector<TelaFavorita> lista_favoritos(db::Connection& db, int empresa, int usuario);

// How many favourite buttons fit in a panel of this height, and where the support button goes.
int capacidade_painel_favoritos(int altura);
int topo_botao_suporte(int favoritos, int capacidade);

struct Lembrete {
    int cadastro = 0;
    QDate data;
    QString texto;  // "Lembrete 12: CLIENTE" (customer name, or the text when urgent)
};

// Pending reminders of the user by date and code; empty when there is no reminders table.
std::vector<Lembrete> lista_lembretes(db::Connection& db, int empresa, int usuario);

// The skin files (*.skn) of the program's Skins folder, names only, as the folder lists them.
QStringList lista_arquivos_skin(const QString& pasta_programa);
// The whole-application skin: a skin file of the Skins folder holds a style sheet. "Nenhum"
// (or no value, or a file that cannot be read) switches the skin off.
void aplica_skin(const QString& aparencia);

// The picture of a point-of-sale window (frmmov_cupom_fiscal -> picture/ecf/fnd_ecf.JPG) put
// into the image control; a window without a picture gets none. A picture that does not load
// shows the system's message and aborts the action.
void carrega_fundo_tela_frente_caixa(const QString& nome_form, QLabel* imagem);
// The picture file of a point-of-sale window; empty when it has none.
QString arquivo_fundo_tela_frente_caixa(const QString& nome_form);

}  // namespace zx
