#pragma once
// "Ler e Analisar Arquivos XML": every NF-e file of a folder (and its sub-folders) read, those
// that pass the filters listed with their parties and totals and the purchase under which the
// system already holds them; a file opened in the browser window, the list printed. Nothing is
// written anywhere.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace zx::db {
class Statement;
}
namespace zx::fiscal {
class TNFe;
}
namespace zx::forms {
class CampoCodigo;
}
namespace zx::ui {
class ModeloGrade;
}

namespace zx::admin::suporte {

class Tfrmmov_analisar_arquivos_xml : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_analisar_arquivos_xml(QWidget* parent = nullptr);
    ~Tfrmmov_analisar_arquivos_xml() override;

    // The list of the documents read (in memory, no provider).
    db::ClientDataSet cdsnota_fiscal_xml;

    void sbselecionar_pastaClick();
    void btnatualizarClick();
    void btnvisualizar_xmlClick();
    void btnimprimirClick();
    // The list rebuilt from the folder's files; sub-folders add to it when `recursivo`.
    void carrega_arquivos_xml(const QString& pasta, bool recursivo, bool mensagem);
    bool arquivo_atende_filtros(const fiscal::TNFe& nfe) const;

private:
    struct Pessoa;
    void le_pasta(const QString& pasta, bool recursivo);
    void acrescenta_nota(const fiscal::TNFe& nfe, const QString& arquivo);
    void cbfiltrar_emitenteClick();
    void cbfiltrar_destinatarioClick();
    std::unique_ptr<Pessoa> emitente_;
    std::unique_ptr<Pessoa> destinatario_;

    db::ClientDataSet parametros_;  // the row the person fields' pattern stands on
    ui::ModeloGrade* modelo_ = nullptr;
    QListWidget* clbfiltro_finalidade_ = nullptr;
    QListWidget* clbfiltro_ambiente_ = nullptr;
    QListWidget* clbfiltro_tipo_ = nullptr;
    QCheckBox* cbfiltrar_notas_destinadas_cnpj_empresa_ = nullptr;
    QCheckBox* cbfiltrar_notas_nao_destinadas_cnpj_empresa_ = nullptr;
    QCheckBox* cbfiltrar_emitente_ = nullptr;
    QCheckBox* cbfiltrar_destinatario_ = nullptr;
    QLineEdit* edcaminho_arquivo_ = nullptr;
    QToolButton* sbselecionar_pasta_ = nullptr;
    QTableView* dbconsulta_ = nullptr;
    QPushButton* btnatualizar_ = nullptr;
    QPushButton* btnvisualizar_xml_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    QString cnpj_empresa_;
    // The purchase of a key, prepared once for a whole scan.
    std::unique_ptr<db::Statement> qrynota_fiscal_compra_;
};

}  // namespace zx::admin::suporte
