#pragma once
// The company's map from an outgoing CFOP to the entry CFOP and the return CFOP of its own side,
// kept in one editable grid and saved together ("Gravar"); obtem_cfop_devolucao reads it.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <QString>

class QPushButton;
class QTableView;

namespace zx {
namespace ui {
class GradeItens;
class ModeloGrade;
}  // namespace ui

class Tfrmmov_configuracao_cfop_entrada : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_configuracao_cfop_entrada(QWidget* pai = nullptr);
    ~Tfrmmov_configuracao_cfop_entrada() override;

    void btngravarClick();
    // Rows posted or deleted and not saved, or a row being typed.
    bool pendente() const;

protected:
    void done(int resultado) override;

private:
    enum Coluna {
        kSaida,
        kDescricaoSaida,
        kEntrada,
        kDescricaoEntrada,
        kDevolucao,
        kDescricaoDevolucao
    };

    void carrega();
    void habilitaGravar(bool sim);
    // The set-text rule of a CFOP column (a code typed or chosen).
    void defineCfop(Coluna coluna, const QString& texto);
    void consultaNatureza(Coluna coluna);
    void cdsBeforePost();
    void fechaLinha();
    bool teclaGrade(int tecla, Qt::KeyboardModifiers modificadores);
    void confirmaDuplicidadeGravada();
    bool linhaVazia();
    int colunaAtual() const;

    db::Provider MOV_CONFIG_CFOP_ENTRADA;
    db::ClientDataSet cdsconfiguracao_cfop_entrada;
    QTableView* dbconfiguracao_cfop_entrada_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* grade_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    bool sequencia_ = false;
};

// The window, by screen name.
void registra_tela_configuracao_cfop_entrada();

}  // namespace zx
