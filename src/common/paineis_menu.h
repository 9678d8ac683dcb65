#pragma once
// What the main window's side panels show: the user's favourite screens and pending reminders.

#include <QDate>
#include <QString>

#include <vector>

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

}  // namespace zx
