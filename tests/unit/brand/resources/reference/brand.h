// The sample brand's texts and product version, as its brand.toml gives them.
#pragma once
#define BRAND_COMPANY_NAME "VELMORA CORPORATION"
#define BRAND_FILE_DESCRIPTION "VELMORA インストーラー"
#define BRAND_PRODUCT_NAME "VELMORA インストーラー"
#define BRAND_LEGAL_COPYRIGHT "Copyright (C) VELMORA CORPORATION"
#define LAUNCHER_PRODUCTVERSION 1,1,0,0
#define LAUNCHER_PRODUCTVERSION_STR "1, 1, 0, 0"
#define BRAND_DEFAULT_TITLE "自動インストール"
#define BRAND_SEE_GUIDE "ご不明な点は「スタートガイド」をご覧ください。"
