#pragma once
// The six lists hanging from a person (loyalty cards, vehicles, delivery deadlines, carrier
// identifications at partners, branches, sales channels): read with the person, edited in
// memory on their pages, checked row by row, and written in the person's transaction.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTableView;
class QWidget;

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db

namespace zx::pessoa {

class ListasPessoa {
public:
    struct Regras {
        std::function<bool()> editavel;          // the person is being changed and may be saved
        std::function<void()> entra;             // entering a grid: the person's checks and post
        std::function<db::Value()> codigo_novo;  // the code the person took at this save (null: none)
        std::function<db::Value()> codigo;       // the person's code as shown
        std::function<QString()> nome;           // the person's name as shown
    };

    ListasPessoa(QWidget* janela, Regras regras);
    ~ListasPessoa();

    void carrega(const db::Value& codigo);  // every list for the person (null: emptied)
    // Rows being typed: kept (posted through their checks, which may stop the save) when they
    // hold their key column, dropped when never begun.
    void fechaLinhas();
    bool pendentes() const;
    // In the order they are written: loyalty cards, deadlines, partners, branches, vehicles, channels.
    std::vector<db::ClientDataSet*> gravacao();
    db::ClientDataSet* lista(const char* tabela);
    QTableView* grade(const char* tabela);

    struct Lista;

    // The channels' pictures: a file per channel under the partner's folder of Foto/Canal.
    void carrega_icones_canais();
    void escolhe_icone_canal();

private:
    bool alterarLigado() const;
    void foca(const char* nome);
    void ligaTeclas(Lista& l);
    QString pasta_icones_canal() const;

    QWidget* janela_;
    Regras regras_;
    Lista* canais_ = nullptr;
    std::vector<std::unique_ptr<Lista>> listas_;
    std::vector<std::function<void()>> ganchos_;
};

// A picture chosen by the user (".jpg" or ".bmp"; empty when none), and the folder it is
// copied to made when missing (`mensagem` + folder when that fails).
QString escolhe_imagem(QWidget* pai, const QString& nome);
bool cria_pasta_imagens(const QString& pasta, const QString& mensagem);

// Typed values of the lists, as the grids store them.
QString inativo_cartao(const QString& digitado);
QString tipo_veiculo(const QString& digitado, const QString& atual);  // unknown: `atual`
QString placa_veiculo(const QString& digitado);
bool estado_placa_valido(const QString& estado);

}  // namespace zx::pessoa
